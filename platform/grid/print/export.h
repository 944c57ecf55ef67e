// Export macro of the platgridprint shared library: marks the names its callers may use.
#pragma once

#define PLATGRIDPRINT_API __attribute__((visibility("default")))
