// Export macro of the platgridexchange shared library: marks the names its callers may use.
#pragma once

#define PLATGRIDEXCHANGE_API __attribute__((visibility("default")))
