#pragma once
// The C library formats numbers with the thread's locale, and the program runs with a
// Portuguese one: a workbook written under it holds "35,25" and is corrupt. Every workbook
// write runs with this guard alive, which switches the calling thread to the "C" locale and
// back.
#include <clocale>
#include <locale.h>

class TLocaleC {
public:
    TLocaleC()
    {
        m_c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (m_c)
            m_anterior = uselocale(m_c);
    }
    ~TLocaleC()
    {
        if (m_c) {
            uselocale(m_anterior);
            freelocale(m_c);
        }
    }
    TLocaleC(const TLocaleC&) = delete;
    TLocaleC& operator=(const TLocaleC&) = delete;

private:
    locale_t m_c = locale_t(0);
    locale_t m_anterior = locale_t(0);
};
