/*
 * Turns a roster file into checked athlete records and writes the new ones. LerTabelaImportada
 * chooses by extension between LerXlsx, which reads the first sheet of a workbook and resolves
 * shared strings, and LerCsvImportado, which guesses the encoding and delimiter and splits fields
 * with DividirCsv. Both readers drop leading blank rows and take the next row as headings.
 * CasarTitulos maps headings through Normalizar to fields. JulgarImportacao reads the register
 * once and marks each row new, existing or refused without writing anything. GravarImportacao then
 * stores only the rows marked new, inside one transaction.
 */
#include "export/importaravaliados.h"

#include "common/formatos.h"
#include "export/pacoteooxml.h"
#include "store/cadastro.h"
#include "store/esquema.h"
#include "store/untDM.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

namespace {

// Lower case without accents or surrounding blanks: "  Posição " → "posicao".
QString Normalizar(const QString& texto)
{
    // Form D splits an accented letter into its base letter plus a non-spacing mark, and the loop
    // drops the mark. simplified then collapses inner runs of blanks, so "Data  de Nascimento"
    // matches "data de nascimento".
    const QString d = texto.trimmed().toLower().normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.simplified();
}

// A text file's fields: quotes around a field hold delimiters and line ends, "" a quote.
QVector<QStringList> DividirCsv(const QString& texto, QChar delimitador)
{
    QVector<QStringList> linhas;
    QStringList campos;
    QString campo;
    // aspas is true inside a quoted field. algo records that the current line has had a field or a
    // delimiter, so a last line without a line end is still kept, while a final line end adds no
    // empty row.
    bool aspas = false, algo = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (aspas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens quoting anywhere in a field, not only at its start, so ab"c;d"e gives
            // the single field abc;de.
            aspas = true;
            algo = true;
        } else if (c == delimitador) {
            campos << campo;
            campo.clear();
            algo = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one line end, and a lone CR or LF also ends a line. A blank line
            // gives a row with one empty field.
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n'))
                ++i;
            campos << campo;
            linhas << campos;
            campos.clear();
            campo.clear();
            algo = false;
        } else {
            campo += c;
            algo = true;
        }
    }
    if (algo || !campo.isEmpty()) {
        campos << campo;
        linhas << campos;
    }
    return linhas;
}

// "A1" → column 0; "AB7" → 27.
int ColunaDaReferencia(const char* ref)
{
    // Only upper-case letters are read, and reading stops at the digits. A reference with no
    // letters gives -1, which the caller skips as out of range.
    int c = 0;
    for (; *ref >= 'A' && *ref <= 'Z'; ++ref)
        c = c * 26 + (*ref - 'A' + 1);
    return c - 1;
}

QString TextoXml(const pugi::xml_node& n)
{
    // A shared or inline string: its <t>, or the <t> of each rich-text run.
    QString r;
    for (pugi::xml_node f : n.children()) {
        if (xmlu::Nome(f, "t"))
            r += QString::fromUtf8(f.text().get());
        else if (xmlu::Nome(f, "r"))
            r += QString::fromUtf8(xmlu::Filho(f, "t").text().get());
    }
    return r;
}

bool LerXlsx(const QString& arquivo, TTabelaImportada* t, QString* erro)
{
    TPacoteOoxml pacote;
    if (!pacote.Abrir(arquivo, false, erro))
        return false;
    QVector<TFolhaPacote> folhas;
    if (!pacote.LerFolhas(&folhas, erro))
        return false;
    if (folhas.isEmpty()) {
        *erro = QStringLiteral("a pasta de trabalho não tem planilhas");
        return false;
    }
    QStringList compartilhadas;
    QString parteWorkbook;
    QVector<TRelacao> relacoes;
    // If the workbook part or its relationships cannot be found, the shared strings stay empty and
    // reading goes on. Only a shared-strings part that cannot be parsed stops the read.
    if (pacote.ParteWorkbook(&parteWorkbook, erro) && pacote.LerRelacoes(parteWorkbook, &relacoes, erro))
        for (const TRelacao& r : relacoes)
            if (r.tipo.endsWith(QLatin1String("/sharedStrings"))) {
                pugi::xml_document doc;
                if (!pacote.LerXml(r.parte, &doc, erro))
                    return false;
                // The order of the <si> entries is the index that cells of type "s" refer to.
                for (pugi::xml_node si : doc.document_element().children())
                    if (xmlu::Nome(si, "si"))
                        compartilhadas << TextoXml(si);
            }
    pugi::xml_document doc;
    if (!pacote.LerXml(folhas.first().parte, &doc, erro))
        return false;
    QVector<QStringList> linhas;
    for (pugi::xml_node row : xmlu::Filho(doc.document_element(), "sheetData").children()) {
        if (!xmlu::Nome(row, "row"))
            continue;
        // The r attribute is 1-based, and without it the row follows those collected so far. Row
        // indices above 100000 are dropped. Missing rows become empty lists, so indices stay
        // aligned with the sheet.
        const int r = row.attribute("r").as_int(linhas.size() + 1) - 1;
        if (r < 0 || r > 100000)
            continue;
        while (linhas.size() <= r)
            linhas.append(QStringList());
        QStringList& campos = linhas[r];
        int proxima = 0;
        for (pugi::xml_node c : row.children()) {
            if (!xmlu::Nome(c, "c"))
                continue;
            const char* ref = c.attribute("r").value();
            // A cell without r takes the column after the previous cell of its row.
            const int col = *ref ? ColunaDaReferencia(ref) : proxima;
            proxima = col + 1;
            if (col < 0 || col > 1000)
                continue;
            const QString tipo = QString::fromLatin1(c.attribute("t").value());
            const QString v = QString::fromUtf8(xmlu::Filho(c, "v").text().get());
            QString texto;
            // A shared-string index out of range gives an empty text. Other types come as the raw
            // <v> text, so a date arrives as its day number, which LerData reads.
            if (tipo == QLatin1String("s"))
                texto = compartilhadas.value(v.toInt());
            else if (tipo == QLatin1String("inlineStr"))
                texto = TextoXml(xmlu::Filho(c, "is"));
            else
                texto = v;
            while (campos.size() <= col)
                campos << QString();
            campos[col] = texto;
        }
    }
    // Leading blank rows are dropped and the first remaining row becomes the headings. Blank rows
    // further down stay in Linhas.
    while (!linhas.isEmpty() && linhas.first().join(QString()).trimmed().isEmpty())
        linhas.removeFirst();
    if (linhas.isEmpty()) {
        *erro = QStringLiteral("a primeira planilha está vazia");
        return false;
    }
    t->Titulos = linhas.takeFirst();
    t->Linhas = linhas;
    t->Codificacao = QStringLiteral("xlsx");
    return true;
}

// A birth date as a roster writes it: dd/mm/yyyy, yyyy-mm-dd, or a workbook's day number.
QDate LerData(const QString& texto)
{
    const QString s = texto.trimmed();
    // Three forms are tried in turn: TextoParaData's format, an ISO date in the first ten
    // characters, then a workbook day number counted from 1899-12-30 with any fraction cut off.
    // For example, 36526 gives 2000-01-01.
    QDate d = TextoParaData(s);
    if (!d.isValid())
        d = QDate::fromString(s.left(10), Qt::ISODate);
    bool numero = false;
    const double serial = s.toDouble(&numero);
    if (!d.isValid() && numero && serial > 1 && serial < 200000)
        d = QDate(1899, 12, 30).addDays(qint64(serial));
    return d;
}

}  // namespace

QString NomeCampoImportado(TCampoImportado campo)
{
    switch (campo) {
    case TCampoImportado::Nome:
        return QStringLiteral("Nome");
    case TCampoImportado::Apelido:
        return QStringLiteral("Apelido");
    case TCampoImportado::Nascimento:
        return QStringLiteral("Nascimento");
    case TCampoImportado::Sexo:
        return QStringLiteral("Sexo");
    case TCampoImportado::Modalidade:
        return QStringLiteral("Modalidade");
    case TCampoImportado::Posicao:
        return QStringLiteral("Posição");
    case TCampoImportado::Observacao:
        return QStringLiteral("Observação");
    case TCampoImportado::Ignorar:
        break;
    }
    // Ignorar, and any value outside the enum, falls through to this text.
    return QStringLiteral("(ignorar)");
}

QVector<TCampoImportado> CamposImportaveis()
{
    return {TCampoImportado::Nome,       TCampoImportado::Apelido, TCampoImportado::Nascimento, TCampoImportado::Sexo,
            TCampoImportado::Modalidade, TCampoImportado::Posicao, TCampoImportado::Observacao};
}

TTabelaImportada LerCsvImportado(const QByteArray& bytes)
{
    TTabelaImportada t;
    QByteArray b = bytes;
    // A UTF-8 byte order mark is removed before decoding so it does not become part of the first
    // heading.
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(b);
    t.Codificacao = QStringLiteral("UTF-8");
    // Any invalid UTF-8 sequence makes the whole file decode again as Windows-1252, or as Latin-1
    // where that codec is unavailable.
    if (utf8.hasError()) {
        QStringDecoder w(QStringDecoder::encodingForName("windows-1252").value_or(QStringDecoder::Latin1));
        texto = w.decode(b);
        t.Codificacao = QStringLiteral("Windows-1252");
    }
    const QString primeira = texto.section(QLatin1Char('\n'), 0, 0);
    // The delimiter is chosen from the first line alone, and a tie, including none of either,
    // picks ';'. For example, "Nome;Sexo,Obs" counts 1 and 1, so it splits on ';'.
    const QChar delimitador =
        primeira.count(QLatin1Char(';')) >= primeira.count(QLatin1Char(',')) ? QLatin1Char(';') : QLatin1Char(',');
    QVector<QStringList> linhas = DividirCsv(texto, delimitador);
    while (!linhas.isEmpty() && linhas.first().join(QString()).trimmed().isEmpty())
        linhas.removeFirst();
    // A file with no rows at all leaves the headings empty, which LerTabelaImportada reports as an
    // error.
    if (!linhas.isEmpty())
        t.Titulos = linhas.takeFirst();
    t.Linhas = linhas;
    return t;
}

bool LerTabelaImportada(const QString& arquivo, TTabelaImportada* tabela, QString* erro)
{
    QString motivo;
    bool ok = false;
    // Only the xlsx extension, in any letter case, selects the workbook reader; every other file
    // is read as text.
    if (QFileInfo(arquivo).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0) {
        ok = LerXlsx(arquivo, tabela, &motivo);
    } else {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            motivo = f.errorString();
        } else {
            *tabela = LerCsvImportado(f.readAll());
            ok = !tabela->Titulos.isEmpty();
            if (!ok)
                motivo = QStringLiteral("o arquivo não tem linha de títulos");
        }
    }
    // erro may be null. When given, it gets the file name followed by the reason.
    if (!ok && erro)
        *erro = QStringLiteral("Não foi possível ler o arquivo ") + arquivo + QStringLiteral(": ") + motivo;
    return ok;
}

QVector<TCampoImportado> CasarTitulos(const QStringList& titulos)
{
    static const QHash<QString, TCampoImportado> nomes{
        {QStringLiteral("nome"), TCampoImportado::Nome},
        {QStringLiteral("nome completo"), TCampoImportado::Nome},
        {QStringLiteral("atleta"), TCampoImportado::Nome},
        {QStringLiteral("avaliado"), TCampoImportado::Nome},
        {QStringLiteral("apelido"), TCampoImportado::Apelido},
        {QStringLiteral("nascimento"), TCampoImportado::Nascimento},
        {QStringLiteral("data de nascimento"), TCampoImportado::Nascimento},
        {QStringLiteral("data nascimento"), TCampoImportado::Nascimento},
        {QStringLiteral("sexo"), TCampoImportado::Sexo},
        {QStringLiteral("modalidade"), TCampoImportado::Modalidade},
        {QStringLiteral("posicao"), TCampoImportado::Posicao},
        {QStringLiteral("observacao"), TCampoImportado::Observacao},
        {QStringLiteral("observacoes"), TCampoImportado::Observacao},
    };
    QVector<TCampoImportado> campos;
    QSet<int> usados;
    for (const QString& t : titulos) {
        // A later heading that names a field already taken is ignored, so "Nome", "Atleta" gives
        // Nome, Ignorar. The result has one entry per heading, in the same order.
        TCampoImportado c = nomes.value(Normalizar(t), TCampoImportado::Ignorar);
        if (c != TCampoImportado::Ignorar && usados.contains(int(c)))
            c = TCampoImportado::Ignorar;
        usados.insert(int(c));
        campos << c;
    }
    return campos;
}

QString TextoResultadoImportacao(TResultadoImportacao r)
{
    switch (r) {
    case TResultadoImportacao::Novo:
        return QStringLiteral("novo");
    case TResultadoImportacao::Existente:
        return QStringLiteral("existente");
    case TResultadoImportacao::Recusado:
        break;
    }
    return QStringLiteral("recusado");
}

QVector<TLinhaImportada> JulgarImportacao(TfrmDM& dm, const TTabelaImportada& tabela,
                                          const QVector<TCampoImportado>& campos, const QDate& hoje)
{
    // Who is registered already: name and birth date.
    QSet<QString> cadastrados;
    QSqlQuery q(dm.Banco());
    q.setForwardOnly(true);
    // Each key is the trimmed, upper-cased name, then '|', then the stored birth date as ISO text,
    // the same form built for file rows below. If the query fails, the set stays empty and no row
    // is found registered.
    if (q.exec(QStringLiteral("SELECT NomeAval, Nascimento FROM %1").arg(TabelaQualificada(DefAvaliados()))))
        while (q.next())
            cadastrados.insert(q.value(0).toString().trimmed().toUpper() + QLatin1Char('|')
                               + QDate::fromString(q.value(1).toString(), Qt::ISODate).toString(Qt::ISODate));

    const TDefTabela& def = DefAvaliados();
    // Returns the register's column width for a field, looked up in the table definition.
    auto tamanho = [&def](const char* campo) { return def.Campos.at(def.IndiceCampo(QLatin1String(campo))).Tamanho; };
    QVector<TLinhaImportada> r;
    for (int i = 0; i < tabela.Linhas.size(); ++i) {
        const QStringList& campos_ = tabela.Linhas.at(i);
        if (campos_.join(QString()).trimmed().isEmpty())
            continue;  // a blank row is no athlete
        TLinhaImportada l;
        l.Linha = i + 2;
        QString dataTexto, sexoTexto;
        // Columns past the mapping, or past the end of a short row, are left out. A field mapped
        // to two columns keeps the value of the last one.
        for (int c = 0; c < campos.size() && c < campos_.size(); ++c) {
            const QString v = campos_.at(c).trimmed();
            switch (campos.at(c)) {
            case TCampoImportado::Nome:
                l.Nome = v.toUpper();
                break;
            case TCampoImportado::Apelido:
                l.Apelido = v.toUpper();
                break;
            case TCampoImportado::Nascimento:
                dataTexto = v;
                break;
            case TCampoImportado::Sexo:
                sexoTexto = Normalizar(v);
                break;
            case TCampoImportado::Modalidade:
                l.Modalidade = v.toUpper();
                break;
            case TCampoImportado::Posicao:
                l.Posicao = v.toUpper();
                break;
            case TCampoImportado::Observacao:
                l.Observacao = v.toUpper();
                break;
            case TCampoImportado::Ignorar:
                break;
            }
        }
        l.Nascimento = LerData(dataTexto);
        // sexoTexto is already normalized, so "Masculino" and " M " both give 0. An empty or
        // unknown text leaves -1.
        int sexo = -1;
        if (sexoTexto == QLatin1String("m") || sexoTexto == QLatin1String("masculino"))
            sexo = 0;
        else if (sexoTexto == QLatin1String("f") || sexoTexto == QLatin1String("feminino"))
            sexo = 1;
        l.Sexo = sexo == 0 ? QStringLiteral("M") : sexo == 1 ? QStringLiteral("F") : QString();

        auto recusar = [&l](const QString& motivo) {
            l.Resultado = TResultadoImportacao::Recusado;
            l.Motivo = motivo;
        };
        const TErroAvaliado e =
            ValidarAvaliado(l.Nome, l.Nascimento.isValid() ? FormatarData(l.Nascimento) : dataTexto, sexo, hoje);
        // An unrecognized sex text gets its own message when validation passed or failed on the
        // sex field. Any other validation error takes precedence.
        if (!sexoTexto.isEmpty() && sexo < 0 && (e.Ok() || e.campo == TCampoAvaliado::Sexo))
            recusar(QStringLiteral("Sexo inválido: %1 (use M, F, MASCULINO ou FEMININO)").arg(sexoTexto.toUpper()));
        else if (!e.Ok())
            recusar(e.mensagem);
        const struct {
            const QString* valor;
            const char* campo;
            const char* rotulo;
        } textos[] = {{&l.Nome, "NomeAval", "O Nome"},
                      {&l.Apelido, "Apelido", "O Apelido"},
                      {&l.Modalidade, "Modalidade", "A Modalidade"},
                      {&l.Posicao, "Posicao", "A Posição"},
                      {&l.Observacao, "Observacao", "A Observação"}};
        // Lengths are checked only while the row is not refused, so the first too-long field in
        // this order gives the reason.
        for (const auto& t : textos)
            if (l.Resultado != TResultadoImportacao::Recusado && t.valor->size() > tamanho(t.campo))
                recusar(QStringLiteral("%1 tem mais de %2 caracteres")
                            .arg(QString::fromUtf8(t.rotulo))
                            .arg(tamanho(t.campo)));
        if (l.Resultado != TResultadoImportacao::Recusado) {
            // Refused rows never enter the set, so a later valid copy of a refused row can still
            // be new.
            const QString chave = l.Nome + QLatin1Char('|') + l.Nascimento.toString(Qt::ISODate);
            if (cadastrados.contains(chave)) {
                l.Resultado = TResultadoImportacao::Existente;
                l.Motivo = QStringLiteral("Já cadastrado (mesmo nome e nascimento)");
            } else {
                cadastrados.insert(chave);  // a repeated row of the file comes in once
            }
        }
        r << l;
    }
    return r;
}

bool GravarImportacao(TfrmDM& dm, const QVector<TLinhaImportada>& linhas, int* gravadas, QString* erro)
{
    *gravadas = 0;
    if (!dm.IniciarTransacao(erro))
        return false;
    TTabela& t = dm.tbAvaliados;
    for (const TLinhaImportada& l : linhas) {
        // Existing and refused rows are skipped. With no new rows, an empty transaction is
        // committed and the function returns true.
        if (l.Resultado != TResultadoImportacao::Novo)
            continue;
        t.Append();
        t.DefinirValor(QStringLiteral("Avaliado"), t.NovaChave());
        t.DefinirValor(QStringLiteral("NomeAval"), l.Nome);
        t.DefinirValor(QStringLiteral("Apelido"), l.Apelido);
        t.DefinirValor(QStringLiteral("Nascimento"), l.Nascimento);
        t.DefinirValor(QStringLiteral("Sexo"), l.Sexo);
        t.DefinirValor(QStringLiteral("Modalidade"), l.Modalidade);
        t.DefinirValor(QStringLiteral("Posicao"), l.Posicao);
        t.DefinirValor(QStringLiteral("Observacao"), l.Observacao);
        // A failed Post discards the pending record, undoes the transaction, and reports Post's
        // reason through erro.
        if (!t.Post(erro)) {
            t.Cancel();
            dm.DesfazerTransacao();
            *gravadas = 0;
            return false;
        }
        ++*gravadas;
    }
    // A failed commit also undoes the transaction, so either every new row is stored or none is.
    if (!dm.ConfirmarTransacao(erro)) {
        dm.DesfazerTransacao();
        *gravadas = 0;
        return false;
    }
    return true;
}
