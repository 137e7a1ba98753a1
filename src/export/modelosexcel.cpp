/*
 * Lists the workbook templates of a folder, finds the data sheet of a chosen template by reading
 * its package, and decides whether the built-in workbook writer can be used.
 * LocalizarEntradaDeDados opens the template read-only through TPacoteOoxml and compares each
 * sheet name in lower case with NomeEntradaDeDados. The availability check runs the writer's fixed
 * version text through the same major-version rule that chooses the notices.
 */
#include "export/modelosexcel.h"

#include "export/localec.h"
#include "export/pacoteooxml.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

QString TextoPastaEmBranco()
{
    return QStringLiteral("Pasta de trabalho em branco (Padrão)");
}
QString NomeEntradaDeDados()
{
    return QStringLiteral("entrada de dados");
}

QString TextoNaoIniciou()
{
    return QStringLiteral("Não foi possível iniciar o Excel! Verifique se o mesmo está instalado corretamente");
}

QString TextoVersaoAntiga()
{
    return QStringLiteral("Versão do Excel não suportada! Utilize o Excel 2007 ou superior.");
}

QString TextoSemEntradaDeDados()
{
    return QStringLiteral("Não foi possível encontrar a planilha Entrada de dados no Modelo selecionado! "
                          "A exportação será cancelada.");
}

bool ListarModelos(QStringList& lista, const QString& pasta)
{
    lista.clear();
    const QDir dir(pasta);
    // A missing or unnamed folder is not an error; the list simply stays empty.
    if (pasta.isEmpty() || !dir.exists())
        return true;
    const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& f : arquivos) {
        if (f.isHidden() || !f.isFile())
            continue;
        const QString nome = f.fileName();
        const QString ext = nome.mid(nome.lastIndexOf(QLatin1Char('.')) + 1).toLower();
        // The dot test is needed because lastIndexOf gives -1 without a dot, so mid(0) would take
        // the whole name and a file named just "xltx" would pass.
        if (nome.contains(QLatin1Char('.')) && (ext == QLatin1String("xltx") || ext == QLatin1String("xltm")))
            lista.append(nome);
    }
    // Sorted as the user reads names: without regard to case, accented letters beside
    // their plain ones.
    QCollator ordem(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lista.begin(), lista.end(), [&ordem](const QString& a, const QString& b) {
        const int c = ordem.compare(a, b);
        // Names the collator calls equal fall back to a plain case-insensitive comparison; names
        // equal in both keep the directory's order, because the sort is stable.
        return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return true;
}

TEntradaDeDados LocalizarEntradaDeDados(const QString& modelo)
{
    TEntradaDeDados r;
    if (!QFileInfo(modelo).isFile()) {
        r.erro = QStringLiteral("Arquivo não encontrado: ") + modelo;
        return r;
    }
    TLocaleC localeC;
    TPacoteOoxml pacote;
    if (!pacote.Abrir(modelo, false, &r.erro))
        return r;
    QVector<TFolhaPacote> folhas;
    if (!pacote.LerFolhas(&folhas, &r.erro))
        return r;
    // Set once the sheet list was read, so a false `encontrada` then means a readable workbook
    // without the sheet, not a broken file.
    r.lido = true;
    for (int i = 0; i < folhas.size(); ++i) {
        if (folhas.at(i).nome.toLower() == NomeEntradaDeDados()) {
            r.encontrada = true;
            r.indice = i + 1;
            break;
        }
    }
    return r;
}

int VersaoPrincipal(const QString& versao)
{
    static const QRegularExpression numero(QStringLiteral("^ *[+-]?[0-9]+$"));
    const QString inicio = versao.left(2);
    // Only two characters count: "16.0" gives "16" and so 16; "9.0" gives "9.", which fails the
    // pattern and gives 0. A leading space, as in " 9", matches and is trimmed.
    if (!numero.match(inicio).hasMatch())
        return 0;
    return inicio.trimmed().toInt();
}

bool VersaoSuportada(const QString& versao)
{
    return VersaoPrincipal(versao) >= 12;
}

// The built-in writer produces the workbook format of version 12 and later.
QString VersaoEscritor()
{
    return QStringLiteral("16.0");
}

QString AvisoDisponibilidade(bool iniciou, const QString& versao)
{
    if (!iniciou)
        return TextoNaoIniciou();
    if (!VersaoSuportada(versao))
        return TextoVersaoAntiga();
    return QString();
}

bool VerificarPlanilhaDisponivel(QString* aviso)
{
    // The writer is built in, so it always counts as started; "16.0" passes the rule, the notice
    // is empty and the result is true.
    const QString t = AvisoDisponibilidade(true, VersaoEscritor());
    if (aviso)
        *aviso = t;
    return t.isEmpty();
}
