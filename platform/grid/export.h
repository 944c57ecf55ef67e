// Export macro of the platgrid shared library: marks the names its callers may use.
#pragma once

#define PLATGRID_API __attribute__((visibility("default")))
