// The listing walk in process, with the later blocks stood in for.
#include <gtest/gtest.h>
