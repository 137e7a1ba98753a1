#pragma once
// Small helpers shared by the decoder tests: packets as the interface sends them and a sink
// that writes down everything the decoder reports.
#include "link/portaleitura.h"
#include "measure/decodificador.h"
#include "measure/pacote.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

inline QByteArray Pacote(int tipo, int w)
{
    uint8_t b[4];
    MontarPacote(tipo, w, b);
    return QByteArray(reinterpret_cast<const char*>(b), 4);
}
inline QByteArray Voo(int w)
{
    return Pacote(1, w);
}
inline QByteArray Contato(int w)
{
    return Pacote(2, w);
}

class TSaidaTeste : public ISaidaDecodificador {
public:
    void MostrarLed(int cor) override { leds.append(cor); }
    void MostrarPainel(TPainel p, const QString& texto) override
    {
        paineis[int(p)] = texto;
        eventos.append(QStringLiteral("painel %1 %2").arg(int(p)).arg(texto));
    }
    void DesenharGraficoIncremental() override { eventos.append(QStringLiteral("grafico")); }
    void Logar(const QString& linha) override { log.append(linha); }
    void LimparLog() override { log.clear(); }
    void ExecutarIntervalo() override
    {
        eventos.append(QStringLiteral("intervalo %1").arg(dec ? dec->Dados()->contador : -1));
        if (aoIntervalo)
            aoIntervalo();
    }
    void EncerrarAvaliacao() override
    {
        ++fins;
        eventos.append(QStringLiteral("fim %1").arg(dec ? dec->Dados()->contador : -1));
    }
    bool ShiftEscPressionados() override { return shiftEsc; }
    void LiberarPorta() override { eventos.append(QStringLiteral("liberar")); }

    QString Painel(TPainel p) const { return paineis[int(p)]; }

    TDecodificador* dec = nullptr;
    QList<int> leds;
    QStringList eventos;
    QStringList log;
    QString paineis[6];
    int fins = 0;
    bool shiftEsc = false;
    std::function<void()> aoIntervalo;
};

// A decoder wired to its own run record, a sink and bytes in memory, collecting.
struct TBancada {
    TBancada() : registro(new TDados) {}
    ~TBancada() { delete registro; }

    void Preparar(const TParametrosColeta& p, const QByteArray& bytes, int sensor = 1)
    {
        fluxo = bytes;
        porta.reset(new TPortaMemoria(reinterpret_cast<const uint8_t*>(fluxo.constData()), int(fluxo.size())));
        saida.dec = &dec;
        dec.DefinirDados(registro);
        dec.DefinirSaida(&saida);
        dec.DefinirPorta(porta.get());
        dec.Preparar(p);
        dec.Sensor = sensor;
        dec.IniciarColeta();
    }
    // Calls the decoder until the run ends or no whole packet is left.
    int Rodar()
    {
        int chamadas = 0;
        while (!dec.FimSolicitado() && dec.PacotePendente()) {
            dec.ProcessarPacote();
            ++chamadas;
        }
        return chamadas;
    }
    QList<int> TemposAr() const
    {
        QList<int> l;
        for (int i = 1; i <= registro->contador; ++i)
            l.append(registro->saltos[i].TempoAr);
        return l;
    }
    QList<int> TemposSolo() const
    {
        QList<int> l;
        for (int i = 1; i <= registro->contador; ++i)
            l.append(registro->saltos[i].TempoSolo);
        return l;
    }

    TDados* registro;
    QByteArray fluxo;
    std::unique_ptr<TPortaMemoria> porta;
    TSaidaTeste saida;
    TDecodificador dec;
};

// Parameters of a plain test run: contact mat, start on the mat, 1..100 cm, no limit.
inline TParametrosColeta ParametrosTeste()
{
    TParametrosColeta p;
    p.NumSaltos = 0;
    p.TempoIntervalo = 0;
    p.Peso = 70;
    return p;
}
