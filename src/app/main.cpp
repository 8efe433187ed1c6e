// Entry point.
#include "Startup.h"

int main(int argc, char** argv)
{
    return qel::runQel(argc, argv);
}
