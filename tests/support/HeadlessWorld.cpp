#include "tests/support/HeadlessWorld.h"
