// The DSTV point dialogs, driven by the scripted user.
#include <gtest/gtest.h>
