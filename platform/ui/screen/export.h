// Export macro of the platuiscreen shared library: marks the names its callers may use.
#pragma once

#define PLATUISCREEN_API __attribute__((visibility("default")))
