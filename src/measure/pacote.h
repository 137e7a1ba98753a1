#pragma once
// The interface's 4-byte packet as the decoder reads it: FF FF lo (tipo<<4 | hi), where
// w = hi * 256 + lo is a duration in ms (0-4095) and tipo says what has just ended
// (1 a flight, 2 a contact). Plain C++: the simulator, the tests and the benchmarks
// encode their packets here.
#include <cstdint>

constexpr int kPacoteVoo = 1;
constexpr int kPacoteContato = 2;

inline void MontarPacote(int tipo, int w, uint8_t* b)
{
    b[0] = 0xFF;
    b[1] = 0xFF;
    b[2] = uint8_t(w & 0xFF);
    b[3] = uint8_t(((tipo & 0x0F) << 4) | ((w >> 8) & 0x0F));
}

// The four bytes (b0..b3) of a jump record as the packet that completed it.
template <class TComBytes>
inline void BytesDoPacote(TComBytes& s, int tipo, int w)
{
    uint8_t b[4];
    MontarPacote(tipo, w, b);
    s.b0 = b[0];
    s.b1 = b[1];
    s.b2 = b[2];
    s.b3 = b[3];
}
