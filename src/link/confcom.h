#pragma once
// The communication setup without widgets: the port list with each port's availability,
// the selection, the communication test and the enabling rules of TfrmConfCOM, and the
// action's sequence around the dialog (ExecutarComunicacaoCore). The window only shows it.
//
// An entry of the list is one text: the port name, "*" when it is the last used port, then
// ";Disponível" or ";Não disponível". Port names are the serial layer's (device paths such
// as /dev/ttyUSB0, or the simulator's link); the selected port is the entry's port name,
// which reopens the same port.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class TDeteccao;

class TConfCOM {
public:
    // `ultimaPorta`: the key Serial as read when the dialog is created (default "").
    explicit TConfCOM(const QString& ultimaPorta);

    // Showing the dialog: lists and probes the ports, selects the last used one.
    void Mostrar();
    // A click on entry `indice` of the list.
    void Clicar(int indice);
    // The communication test on the selected port (messages through Dialogos()).
    void Testar();

    const QStringList& Entradas() const { return m_entradas; }
    int Indice() const { return m_indice; }  // selected entry, -1 when none
    QString PortaSelecionada() const;
    bool TesteHabilitado() const { return m_teste; }
    bool ConfirmarHabilitado() const { return m_confirmar; }
    QString TextoTeste() const;
    const QString& TextoLocalizando() const { return m_localizando; }
    bool Testando() const { return m_testando; }
    // True once a test succeeded while the dialog was open (EstadoInterface := 1).
    bool TesteOk() const { return m_testeOk; }
    // After showing: a note for the user when a listed port is closed to them for lack of
    // permission (with the command that opens it); empty otherwise.
    const QString& AvisoPermissao() const { return m_avisoPermissao; }

    // The wait for data in the test: up to `PausasMax` pauses of `PausaMs` while fewer than
    // 4 bytes wait (10 × 1000 ms; tests shorten it). `Pausar` does one pause (default: sleep).
    int PausasMax = 10;
    int PausaMs = 1000;
    int TimeoutLeituraMs = 1000;
    std::function<void(int)> Pausar;
    // The port list (default: ListarPortas with the last used port, so a simulator link that
    // is the configured port is listed too).
    std::function<QStringList(const QString& configurada)> Listar;

    std::function<void()> AoMudar;        // the state changed: refresh the controls
    std::function<void(int)> MostrarLed;  // MostrarLed(4) once the list is filled
    std::function<void()> AoTesteOk;      // EstadoInterface := 1

    // The port name of an entry text: the text before "*" and ";".
    static QString PortaDaEntrada(const QString& entrada);
    // The entry text of a port.
    static QString MontarEntrada(const QString& porta, bool ultima, bool disponivel);

    static QString MensagemSemAbrir(const QString& porta);
    static QString MensagemSemInterface();
    static QString MensagemSucesso(const QString& porta);
    static QString AvisoSemPermissao(const QString& grupo);

private:
    void Mudou();
    bool Testar4Bytes(const QString& porta);

    QString m_ultima;
    QStringList m_entradas;
    QStringList m_portas;  // port name of each entry
    int m_indice = -1;
    bool m_teste = false;
    bool m_confirmar = false;
    bool m_testando = false;
    bool m_testeOk = false;
    QString m_localizando;
    QString m_avisoPermissao;
};

// The selected port kept between showings of the dialog while the program runs.
QString& PortaSelecionadaConfCOM();

// The action Comunicacao around the dialog: busy group off, port closed, EstadoInterface 0,
// status timer off; `mostrar` runs the dialog (true = confirmed); on confirmation NomePorta
// becomes the selected port and, when a test succeeded, PortaSerial is opened on it and the
// interface counts as recognised; the key Serial is written in every case; busy group and
// status timer on again. Returns true when the dialog was confirmed.
bool ExecutarComunicacaoCore(TDeteccao& deteccao, const std::function<void(bool)>& habilitarAcoes,
                             const std::function<bool(TConfCOM&)>& mostrar);
