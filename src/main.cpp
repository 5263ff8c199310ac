#include "platform/core/Log.h"

int main() { return 0; }
