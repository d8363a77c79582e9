// Arrays passed on through two functions, a variable of a block of its own
// that hides main's, a character read with std::cin >>, and a call's value
// stored into a variable of which no reference is taken.
#include <cstdint>
#include <iostream>

void wypisz(const std::int32_t t[], int n)
{
    for (int i = 0; i < n; i++)
        std::cout << t[i] << ' ';
    std::cout << '\n';
}

int najmniejszy(const std::int32_t t[], int od, int n)
{
    int m = od;
    for (int i = od + 1; i < n; i++) {
        if (t[i] < t[m]) {
            m = i;
        }
    }
    return m;
}

void sortuj(std::int32_t t[], int n)
{
    for (int i = 0; i < n - 1; i++) {
        int m = najmniejszy(t, i, n);
        if (m != i) {
            std::int32_t pomocnicza = t[i];
            t[i] = t[m];
            t[m] = pomocnicza;
        }
        wypisz(t, n);
    }
}

int main()
{
    std::int32_t liczby[5] = {5, 3, 4, 1, 2};
    char znak;
    std::cin >> znak;
    int ile;
    std::cin >> ile;
    {
        int ile = 2;
        std::cout << ile << znak;
    }
    sortuj(liczby, ile);
    int x = najmniejszy(liczby, 0, 5) + 1;
    std::cout << x << std::endl;
    return 0;
}
