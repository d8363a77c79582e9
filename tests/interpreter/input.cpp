// Numbers read with std::cin >> into the integer types, and std::cin.get()
// that reads what is left of the line, then finds the input's end.
#include <cstdint>
#include <iostream>

using namespace std;

int main()
{
    int pierwsza;
    unsigned druga;
    std::int64_t trzecia = 0;
    cout << "Podaj trzy liczby: ";
    cin >> pierwsza >> druga;
    cin >> trzecia;
    int koniec = cin.get();
    int dalej = std::cin.get();
    cout << pierwsza + 1 << ' ' << druga << ' ' << trzecia * 2 << ' ' << koniec << ' ' << dalej << endl;
    return 0;
}
