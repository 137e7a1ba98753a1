#pragma once
// The scenario language of orvalis-sim: one command per line (or separated by ';').
//
//   solo MS            a contact of MS ms; when it ends, a type-2 packet with w = MS
//   ar MS              a flight of MS ms; when it ends, a type-1 packet with w = MS
//   salto SOLO AR      solo SOLO, then ar AR
//   saltos N SOLO AR   N jumps
//   pausa MS           MS ms without sending anything
//   pacote TIPO W      a packet of any type (0-15) with w (0-4095), sent at once
//   bytes HEX...       raw bytes sent at once ("FF FF 00", "FFFF00", "0xFF")
//   repetir N {        the commands up to the matching '}' N times (0 = for ever)
//   }
//   velocidade F       from here on, time runs F times faster
//   silencio           sends nothing more (the port stays until the program is stopped)
//   # ...              comment
//
// English words work too: contact, flight, jump, jumps, pause, packet, raw, repeat, speed,
// silence.
#include "measure/pacote.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPasso {
    enum Tipo { Solo, Ar, Pausa, Bytes, Repetir, Velocidade, Silencio };
    Tipo tipo = Pausa;
    int valor = 0;               // ms (Solo, Ar, Pausa), repetitions (Repetir, 0 = for ever),
                                 // 1 for a Bytes step that is one packet
    double fator = 1.0;          // Velocidade
    std::vector<uint8_t> bytes;  // Bytes (also packets written with "pacote")
    std::vector<TPasso> corpo;   // Repetir
};

// Parses `texto`; appends the steps to `passos`. On error returns false with a message that
// names the line.
bool AnalisarCenario(const std::string& texto, std::vector<TPasso>& passos, std::string& erro);
