#include "common/configuracao.h"

#include <algorithm>

#include "common/recursos.h"
#include "common/untTiposFuncoes.h"

#include <QDir>

namespace {
const QString kSubPasta = QStringLiteral("/Brevan/Orvalis1/");

QString ComBarra(const QString& p)
{
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}
}  // namespace

TPastas FormarPastas(const QString& pastaDados)
{
    TPastas p;
    const QString config =
        pastaDados.isEmpty() ? PastaEspecial(CSIDL_APPDATA) + kSubPasta : ComBarra(QDir(pastaDados).absolutePath());
    QDir().mkpath(config);  // a failure shows up when the tables do not open
    p.PastaDados = config;
    p.ArquivoConfig = config + QStringLiteral("orvalis.conf");
    p.PastaDocumentos = PastaEspecial(CSIDL_PERSONAL) + kSubPasta;
    // Beside the executable in a build folder. An installed program cannot write beside its
    // executable, so its users keep their templates in the documents folder, which gets the
    // example templates while it is empty.
    const TRecursos recursos = RecursosPrograma();
    if (recursos.instalado) {
        p.PastaModelos = p.PastaDocumentos + QStringLiteral("Modelos/");
        CopiarModelosExemplo(recursos.pasta + QStringLiteral("Modelos/"), p.PastaModelos);
    } else {
        p.PastaModelos = recursos.pasta + QStringLiteral("Modelos/");
    }
    return p;
}

TPastas& Pastas()
{
    static TPastas pastas;
    return pastas;
}

TIniArquivo Configuracao()
{
    return TIniArquivo(Pastas().ArquivoConfig);
}

TConfigInicial LerConfigInicial(const TIniArquivo& ini)
{
    TConfigInicial c;
    const QString s = SecaoParametros();
    c.Laboratorio = ini.LerTexto(s, QStringLiteral("Laboratorio"), QString());
    c.Avaliador = ini.LerTexto(s, QStringLiteral("Avaliador"), QString());
    c.Serial = ini.LerTexto(s, QStringLiteral("Serial"), QStringLiteral("COM1"));
    c.BackupCont = static_cast<uint8_t>(ini.LerInteiro(s, QStringLiteral("BackupCont"), 0));
    return c;
}

int LerGrupoPadraoNovaAvaliacao(const TIniArquivo& ini)
{
    return std::max(0, ini.LerInteiro(QStringLiteral("Nova Avaliacao"), QStringLiteral("GrupoPadrao"), 0));
}

bool GravarGrupoPadraoNovaAvaliacao(TIniArquivo& ini, int grupo)
{
    return ini.GravarInteiro(QStringLiteral("Nova Avaliacao"), QStringLiteral("GrupoPadrao"), grupo);
}
