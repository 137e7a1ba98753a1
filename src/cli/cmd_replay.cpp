// orvalis-cli replay: runs a raw byte capture of the interface stream through the decoder
// as one collection and prints the jumps (and, with --log, the trace first).
#include "cli/comando.h"
#include "common/formatos.h"
#include "link/portaleitura.h"
#include "measure/decodificador.h"

#include <QFile>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The usage text is also the command's whole help line.
const char* const kUsoReplay = "replay --peso KG [--sistema 0|1] [--inicio 0|1] [--alt-min TEXTO] [--alt-max TEXTO] "
                               "[--num-saltos N] [--intervalo] [--sensor 0|1] [--log] ARQUIVO";

// Trace lines go straight to standard output; the rest interval lasts no time at all.
class TSaidaReplay : public ISaidaDecodificador {
public:
    // Trace lines go out as UTF-8 through stdio as soon as the decoder reports them, so they
    // appear before the jump table written after the loop.
    void Logar(const QString& linha) override
    {
        const QByteArray b = linha.toUtf8();
        std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), stdout);
        std::fputc('\n', stdout);
    }
    // The packet loop polls this flag and stops once the decoder closes the evaluation.
    void EncerrarAvaliacao() override { encerrada = true; }
    bool encerrada = false;
};

// Accepts only the integers 0 and 1, and leaves *valor untouched on failure.
bool LerZeroOuUm(const QString& texto, int* valor)
{
    int v = 0;
    if (!TextoParaInt(texto, &v) || (v != 0 && v != 1))
        return false;
    *valor = v;
    return true;
}

int CmdReplay(const TContextoCli&, const QStringList& args)
{
    // Every collection setting is given explicitly: no jump limit, no rest and no countdown,
    // system 0, start mode 0, no warnings. The height limits go through the same text parser as
    // --alt-min and --alt-max.
    TParametrosColeta p;
    p.NumSaltos = 0;
    p.TempoIntervalo = 0;
    p.TempoRegressivo = 0;
    p.Sistema = 0;
    p.InicioSalto = 0;
    p.ExibirAvisos = false;
    p.AlturaMin = TextoParaAlturaLimite(QStringLiteral("1,0"));
    p.AlturaMax = TextoParaAlturaLimite(QStringLiteral("100,0"));
    p.Logar = false;
    bool temPeso = false;
    int sensor = 1;
    QString arquivo;
    bool temArquivo = false;

    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // These options take the next argument as their value, which is consumed by advancing i.
        const bool comValor = a == QLatin1String("--peso") || a == QLatin1String("--sistema")
                              || a == QLatin1String("--inicio") || a == QLatin1String("--alt-min")
                              || a == QLatin1String("--alt-max") || a == QLatin1String("--num-saltos")
                              || a == QLatin1String("--sensor");
        if (comValor) {
            if (i + 1 >= args.size())
                return Falhar(QStringLiteral("replay: %1 pede um valor").arg(a));
            const QString v = args.at(++i);
            if (a == QLatin1String("--peso")) {
                // !(Peso > 0) refuses zero, negatives and NaN alike.
                if (!TextoParaFloatLivre(v, &p.Peso) || !(p.Peso > 0))
                    return Falhar(QStringLiteral("replay: --peso deve ser um número maior que zero: ") + v);
                temPeso = true;
            } else if (a == QLatin1String("--sistema")) {
                if (!LerZeroOuUm(v, &p.Sistema))
                    return Falhar(QStringLiteral("replay: --sistema deve ser 0 ou 1: ") + v);
            } else if (a == QLatin1String("--inicio")) {
                if (!LerZeroOuUm(v, &p.InicioSalto))
                    return Falhar(QStringLiteral("replay: --inicio deve ser 0 ou 1: ") + v);
            } else if (a == QLatin1String("--sensor")) {
                if (!LerZeroOuUm(v, &sensor))
                    return Falhar(QStringLiteral("replay: --sensor deve ser 0 ou 1: ") + v);
            } else if (a == QLatin1String("--alt-min")) {
                // The limit text is passed to TextoParaAlturaLimite without a check here.
                p.AlturaMin = TextoParaAlturaLimite(v);
            } else if (a == QLatin1String("--alt-max")) {
                p.AlturaMax = TextoParaAlturaLimite(v);
            } else {
                // 0 is accepted, which matches the default set above.
                if (!TextoParaInt(v, &p.NumSaltos) || p.NumSaltos < 0)
                    return Falhar(QStringLiteral("replay: --num-saltos deve ser um inteiro de 0 em diante: ") + v);
            }
        } else if (a == QLatin1String("--intervalo")) {
            p.TempoIntervalo = 1;  // a rest of no length wherever the run would rest
        } else if (a == QLatin1String("--log")) {
            p.Logar = true;
        } else if (a.startsWith(QLatin1String("--")) || (a.startsWith(QLatin1Char('-')) && a != QLatin1String("-"))) {
            return Falhar(QStringLiteral("replay: opção desconhecida: ") + a);
        } else {
            if (temArquivo)
                return Falhar(QStringLiteral("replay: mais de um arquivo: ") + a);
            arquivo = a;
            temArquivo = true;
        }
    }
    if (!temPeso)
        return Falhar(QStringLiteral("replay: falta --peso KG"));
    if (!temArquivo)
        return Falhar(QStringLiteral("replay: falta o arquivo de captura (ou - para a entrada padrão)"));

    QFile f;
    bool aberto = false;
    // Standard input is wrapped by QFile so it is read exactly like a named file.
    if (arquivo == QLatin1String("-"))
        aberto = f.open(stdin, QIODevice::ReadOnly);
    else {
        f.setFileName(arquivo);
        aberto = f.open(QIODevice::ReadOnly);
    }
    if (!aberto)
        return Falhar(QStringLiteral("replay: não foi possível abrir %1: %2").arg(arquivo, f.errorString()));
    const QByteArray captura = f.readAll();
    // readAll gives no error on its own, so the device's error state is checked afterwards.
    if (f.error() != QFileDevice::NoError)
        return Falhar(QStringLiteral("replay: não foi possível ler %1: %2").arg(arquivo, f.errorString()));
    // Captures over 1 << 30 bytes are refused, which keeps the size within the int passed to
    // TPortaMemoria.
    if (captura.size() > (1 << 30))
        return Falhar(QStringLiteral("replay: captura grande demais: ") + arquivo);

    auto registro = std::make_unique<TDados>();
    // The port reads from captura's own buffer, so captura must stay alive and unchanged while the
    // decoder runs.
    TPortaMemoria porta(reinterpret_cast<const uint8_t*>(captura.constData()), static_cast<int>(captura.size()));
    TSaidaReplay saida;
    TDecodificador dec;
    // The decoder is wired to the record, the port and the output, then prepared with p. The
    // sensor is assigned after Preparar, and only then is collection started.
    dec.DefinirDados(registro.get());
    dec.DefinirPorta(&porta);
    dec.DefinirSaida(&saida);
    dec.Preparar(p);
    dec.Sensor = sensor;
    dec.IniciarColeta();
    // Stops when the output reports the evaluation closed or when the port has no packet left. A
    // truncated capture therefore prints the jumps decoded so far.
    while (!saida.encerrada && dec.PacotePendente())
        dec.ProcessarPacote();

    QString t = QStringLiteral("Salto;Tempo Solo;Tempo Ar;Altura;Potência;Potência\n");
    // Jumps are stored from index 1 through contador.
    for (int i = 1; i <= registro->contador; ++i) {
        const TSalto& s = registro->saltos[i];
        t += FloatParaTexto(s.Salto) + QLatin1Char(';') + FloatParaTexto(s.TempoSolo) + QLatin1Char(';')
             + FloatParaTexto(s.TempoAr) + QLatin1Char(';') + FloatParaTexto(s.Altura) + QLatin1Char(';')
             + FloatParaTexto(s.PotenciaW) + QLatin1Char(';') + FloatParaTexto(s.PotenciaWKg) + QLatin1Char('\n');
    }
    Escrever(t);
    // Flushed so that the trace and the table reach standard output before the command returns.
    std::fflush(stdout);
    return 0;
}

TRegistroComando registro(QStringLiteral("replay"), CmdReplay, QString::fromUtf8(kUsoReplay));

}  // namespace
