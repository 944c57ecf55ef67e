// Export macro of the platuirender shared library: marks the names its callers may use.
#pragma once

#define PLATUIRENDER_API __attribute__((visibility("default")))
