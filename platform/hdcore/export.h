// Export macro of the hdcore shared library.
#pragma once

#define HDCORE_API __attribute__((visibility("default")))
