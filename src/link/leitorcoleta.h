#pragma once
// TLeitorColeta: drives the packet decoder from the port's events instead of polling.
//
// While armed it calls `porPacote` once whenever a whole packet can be read: when bytes
// arrive (readyRead), and again through a zero-delay single-shot timer for as long as a
// packet is still pending after a call. Between calls the event loop runs (timers, keys,
// dialogs); when nothing arrives nothing runs. A call made from inside `porPacote` (a nested
// event loop of a dialog) is deferred until `porPacote` returns.
//
// `pendente` says whether a packet can be read; by default at least 4 bytes wait on the
// port. The decoder passes its own test (it may keep bytes from a resynchronisation).
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class TBlockSerial;

class TLeitorColeta : public QObject {
    Q_OBJECT
public:
    TLeitorColeta(TBlockSerial* porta, std::function<void()> porPacote, std::function<bool()> pendente = {},
                  QObject* pai = nullptr);

    // Arms the reader (and handles anything already waiting); Parar disarms it.
    void Iniciar();
    void Parar();
    bool Ativo() const { return m_ativo; }

    // Another port object (the old one may have been released).
    void DefinirPorta(TBlockSerial* porta);
    TBlockSerial* Porta() const { return m_porta.data(); }

    // Calls of `porPacote` made so far.
    long long Chamadas() const { return m_chamadas; }

signals:
    // The port was lost (far end gone) or released while armed.
    void PortaPerdida();

private:
    void Despertar();
    bool PacotePendente();

    QPointer<TBlockSerial> m_porta;
    std::function<void()> m_porPacote;
    std::function<bool()> m_pendente;
    QTimer m_rearme;
    QMetaObject::Connection m_conDados;
    QMetaObject::Connection m_conPerda;
    QMetaObject::Connection m_conDestruida;
    bool m_ativo = false;
    bool m_dentro = false;
    long long m_chamadas = 0;
};
