// Export macro of the Wk shared library. libWk.so is built with hidden visibility: only names
// marked WK_API are visible to the core module and the host.
#pragma once

#define WK_API __attribute__((visibility("default")))
