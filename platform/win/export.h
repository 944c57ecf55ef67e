// Export macro of the platwin shared library: marks the names its callers may use.
#pragma once

#define PLATWIN_API __attribute__((visibility("default")))
