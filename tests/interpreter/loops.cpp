// A global constant, numbers read into an array, loops whose tests join
// two conditions with &&, a return from inside a loop, and a << chain
// over two lines.
#include <iostream>

const int ROZMIAR = 6;

int szukaj(const int t[], int n, int x)
{
    for (int i = 0; i < n; ++i) {
        if (t[i] == x)
            return i;
    }
    return -1;
}

int main()
{
    int n;
    std::cin >> n;
    int t[10];
    for (int i = 0; i < n; i++) {
        std::cin >> t[i];
    }
    int suma = 0, ile = 0;
    for (int i = 0; i < n && i < 10; i += 2) {
        suma += t[i];
        ile++;
    }
    int j = n - 1;
    while (j >= 0 && t[j] > 0)
        j--;
    std::cout << "Suma: " << suma
              << ", ile: " << ile << std::endl;
    std::cout << szukaj(t, n, 4) << ' ' << j << '\n';
    return 0;
}
