// Export macro of the platui shared library: marks the names its callers may use.
#pragma once

#define PLATUI_API __attribute__((visibility("default")))
