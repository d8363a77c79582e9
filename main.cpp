#include <cstdint>
#include <iostream>
#include <utility>

int main()
{
    bool czyKolejnyPrzebieg = true;
    std::int32_t tablica[6] = {99, -23, 34, 2, 121, 98};

    // Tekst jest zapisany bajtami strony kodowej 852, które polska konsola
    // Windows pokazuje jako polskie litery: \xA4 to Ą, \x98 to ś, \x86 to ć,
    // a \xE4 to ń. Sekwencja \x pochłania wszystkie kolejne cyfry szesnastkowe,
    // więc napis jest dzielony tam, gdzie po niej stoi litera taka jak B lub c.
    std::cout << "===== SORTOWANIE B\xA4"
                 "BELKOWE ====="
              << std::endl;

    std::cout << "Zawarto\x98\x86 tablicy nieposortowanej: ";
    for (std::int32_t licznik = 0; licznik <= 5; licznik++) {
        std::cout << tablica[licznik] << " ";
    }
    std::cout << std::endl;

    // Każdy przebieg sprawdza wszystkie pięć par sąsiadów; przebieg bez
    // żadnej zamiany oznacza, że tablica jest już posortowana.
    while (czyKolejnyPrzebieg) {
        czyKolejnyPrzebieg = false;
        for (std::int32_t licznik = 0; licznik <= 4; licznik++) {
            if (tablica[licznik] > tablica[licznik + 1]) {
                std::swap(tablica[licznik], tablica[licznik + 1]);
                czyKolejnyPrzebieg = true;
            }
        }
    }

    std::cout << "Zawarto\x98\x86 tablicy posortowanej: ";
    for (std::int32_t licznik = 0; licznik <= 5; licznik++) {
        std::cout << tablica[licznik] << " ";
    }
    std::cout << std::endl;

    std::cout << "Naci\x98nij ENTER, aby zako\xE4"
                 "czy\x86..."
              << std::endl;

    std::cin.get();

    // Nieudany zapis zostawia strumień w stanie błędu na stałe, więc jedno
    // sprawdzenie na końcu mówi, czy wszystkie cztery wiersze dotarły do celu.
    return std::cout ? 0 : 1;
}
