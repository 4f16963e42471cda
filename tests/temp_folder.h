// The tests' support lives in test_support.h; this name stays for
// tests/qt/repaint_test.cpp until the Qt front end's port rewrites it.
#pragma once

#include "test_support.h"
