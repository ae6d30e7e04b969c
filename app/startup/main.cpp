#include "app/startup/startup.h"

int main()
{
    return runHeliovista();
}
