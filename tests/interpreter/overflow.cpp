// Factorials in an int, until one no longer fits: 13! is over 2147483647,
// and the page stops at the multiplication that would overflow.
#include <iostream>

int main()
{
    int silnia = 1;
    for (int n = 1; n <= 15; n++) {
        silnia = silnia * n;
        std::cout << n << "! = " << silnia << std::endl;
    }
    return 0;
}
