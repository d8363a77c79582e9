// A divisor counted down to zero: the page stops before the division by it.
#include <iostream>

int main()
{
    int suma = 100;
    int dzielnik = 3;
    while (suma > 0) {
        suma = suma / dzielnik;
        dzielnik--;
    }
    std::cout << suma << std::endl;
    return 0;
}
