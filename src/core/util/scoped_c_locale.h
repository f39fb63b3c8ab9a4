#pragma once

#include <clocale>

/// While it lives, the C library reads and writes numbers on this thread as in the C locale.
class ScopedCLocale {
public:
    ScopedCLocale() {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        previous_ = uselocale(cLocale);
    }
    ~ScopedCLocale() { uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};
