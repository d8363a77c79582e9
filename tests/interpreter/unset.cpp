// The largest number, compared with a variable that nothing gave a value:
// the page stops where it is first read.
#include <iostream>

int main()
{
    int tablica[4] = {4, 1, 3, 2};
    int najwieksza;
    for (int i = 0; i < 4; i++) {
        if (tablica[i] > najwieksza) {
            najwieksza = tablica[i];
        }
    }
    std::cout << najwieksza << std::endl;
    return 0;
}
