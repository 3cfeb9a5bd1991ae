// Every target runs under the Russian C locale (decimal comma in printf and
// strtod), as the program does once the toolkit has set it from the user's
// environment; scripts/fuzz.sh generates the locale.
#include <clocale>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
        std::fprintf(stderr, "the ru_RU.UTF-8 locale is missing: generate it with locale-gen "
                             "(scripts/fuzz.sh does)\n");
        std::abort();
    }
    return 0;
}
