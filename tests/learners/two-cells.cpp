#include <cstdint>
#include <iostream>
#include <utility>

int main()
{
    bool czyKolejnyPrzebieg = true;
    std::int32_t tablica[2] = {99, -23};

    // Polskie litery są zapisane bajtami strony kodowej 852, której używa
    // konsola polskiego Windows: \xA4 to Ą, \x98 to ś, \x86 to ć, \xE4 to ń.
    // Po \x kompilator czyta wszystkie kolejne cyfry szesnastkowe, więc napis
    // jest dzielony, gdy dalej stoi litera, która też jest taką cyfrą (B, c).
    std::cout << "===== SORTOWANIE B\xA4"
                 "BELKOWE ====="
              << std::endl;

    std::cout << "Zawarto\x98\x86 tablicy nieposortowanej: ";
    for (std::int32_t licznik = 0; licznik <= 1; licznik++) {
        std::cout << tablica[licznik] << " ";
    }
    std::cout << std::endl;

    // Każdy przebieg porównuje wszystkie pięć par sąsiednich liczb; jeśli nie
    // było w nim żadnej zamiany, tablica jest posortowana i pętla się kończy.
    while (czyKolejnyPrzebieg) {
        czyKolejnyPrzebieg = false;
        for (std::int32_t licznik = 0; licznik <= 0; licznik++) {
            if (tablica[licznik] > tablica[licznik + 1]) {
                std::swap(tablica[licznik], tablica[licznik + 1]);
                czyKolejnyPrzebieg = true;
            }
        }
    }

    std::cout << "Zawarto\x98\x86 tablicy posortowanej: ";
    for (std::int32_t licznik = 0; licznik <= 1; licznik++) {
        std::cout << tablica[licznik] << " ";
    }
    std::cout << std::endl;

    std::cout << "Naci\x98nij ENTER, aby zako\xE4"
                 "czy\x86..."
              << std::endl;

    std::cin.get();

    // Jeśli choć jeden zapis się nie uda, strumień zostaje w stanie błędu aż
    // do końca, więc jedno sprawdzenie mówi, czy wypisano wszystkie wiersze.
    return std::cout ? 0 : 1;
}
