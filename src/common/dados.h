#pragma once
// The run record: the jumps of one evaluation, the run parameters and the decoder state.
#include <QString>
#include <cstdint>

constexpr int MAX_SALTOS = 1000;

// One valid jump.
struct TSalto {
    uint8_t b0 = 0;  // the four bytes of the flight-time packet that completed the jump
    uint8_t b1 = 0;
    uint8_t b2 = 0;
    uint8_t b3 = 0;
    int32_t Avaliacao = 0;  // evaluation number when loaded from the store; 0 during a run
    int32_t Salto = 0;      // jump number, 1 for the first; 0 marks an empty entry
    double Altura = 0;      // cm
    int32_t TempoSolo = 0;  // ms of contact before the jump
    int32_t TempoAr = 0;    // ms of flight (after the optical correction)
    double PotenciaW = 0;
    double PotenciaWKg = 0;
};

// The jump list: entries 1..contador hold jumps 1..contador, entry 0 and every entry
// above contador are all zero.
struct TDados {
    int32_t contador = 0;
    TSalto saltos[MAX_SALTOS + 1];
};

// The one run record of the program: the run, the save, the chart and the browser share it.
extern TDados dados;

// Zeroes entries primeiro..ultimo (inclusive); nothing when ultimo < primeiro.
void LimparSaltos(TDados& d, int primeiro, int ultimo);

// Height in cm from the flight time in ms: h = w*w*1.22625/10000 (g·t²/8).
double CalcularAltura(int tempoArMs);

// Peak power from height (cm) and body mass (kg).
struct TPotencia {
    double W = 0;
    double WKg = 0;
};
TPotencia CalcularPotencia(double alturaCm, double pesoKg);

// Run parameters, fixed when collection is prepared.
struct TParametrosColeta {
    int Duracao = 600;         // s
    int NumSaltos = 10;        // 0 = no limit
    int TempoIntervalo = 10;   // s, 0 = no rest
    int TempoRegressivo = 0;   // s, 0 = no countdown
    double AlturaMin = 1.0;    // cm, inclusive
    double AlturaMax = 100.0;  // cm, inclusive
    int Sistema = 0;           // 0 contact mat, 1 optical
    int InicioSalto = 0;       // 0 starts on the mat, 1 off the mat
    bool ExibirAvisos = false;
    int CalculoPotencia = 0;  // always peak power
    bool Logar = false;
    double Peso = 0;  // kg
};

// Height limit text as a run converts it: comma decimal, -1 when it does not convert.
double TextoParaAlturaLimite(const QString& texto);
