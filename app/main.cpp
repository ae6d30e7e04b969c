#include "app/startup.h"

int main()
{
    tuneMemoryAllocator();
    return runHeliovista();
}
