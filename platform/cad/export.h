// Export macro of the platcad shared library.
#pragma once

#define PLATCAD_API __attribute__((visibility("default")))
