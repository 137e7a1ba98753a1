// orvalis-cli [--pasta DIR] avaliados | grupos | tipos
// The registers' codes and names, ";"-separated under a heading line, in key order, so that
// a code can be given to historico, --tipo or a criterion without guessing.
#include "cli/comando.h"
#include "common/formatos.h"
#include "export/exportarcsv.h"
#include "store/untDM.h"

namespace {

// Pairs a stored field name with the heading printed above it. The field goes through
// QLatin1String and the heading through fromUtf8, so only the heading may hold non-ASCII text.
struct TColunaCadastro {
    const char* campo;
    const char* titulo;
};

// membro picks which table of the TfrmDM to list. The same routine therefore serves every
// register, and the column list decides both the heading line and the order of values in each row.
// Any extra argument gets the usage message with the command's name.
int Listar(const TContextoCli& ctx, const QStringList& args, const char* nome, TTabela TfrmDM::*membro,
           std::initializer_list<TColunaCadastro> colunas)
{
    if (!args.isEmpty())
        return Falhar(QStringLiteral("uso: ") + QLatin1String(nome));
    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    // Binds the chosen table inside the local dm, so the reference is valid only while dm lives,
    // which is the whole call.
    TTabela& t = dm.*membro;
    QStringList titulos;
    for (const TColunaCadastro& c : colunas)
        titulos << QString::fromUtf8(c.titulo);
    QString saida = titulos.join(QLatin1Char(';')) + QLatin1Char('\n');
    // Visits every row from First until Eof, in the table's current order, building one output
    // line per row.
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList valores;
        for (const TColunaCadastro& c : colunas) {
            const QString campo = QLatin1String(c.campo);
            // The field index is looked up again for each row and column, and it is used only to
            // ask whether the field holds a date.
            const int i = t.IndiceCampo(campo);
            // A null field becomes an empty cell. Dates go through FormatarData, and every other
            // value through CampoCsv.
            if (t.Nulo(campo))
                valores << QString();
            else if (t.Campo(i).Tipo == TTipoCampo::Data)
                valores << FormatarData(t.Data(campo));
            else
                valores << CampoCsv(t.Texto(campo));
        }
        saida += valores.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    // The whole listing is written in one call, so if the data folder cannot be opened nothing but
    // the error is printed.
    Escrever(saida);
    return 0;
}

int CmdAvaliados(const TContextoCli& ctx, const QStringList& args)
{
    return Listar(ctx, args, "avaliados", &TfrmDM::tbAvaliados,
                  {{"Avaliado", "Avaliado"}, {"NomeAval", "Nome"}, {"Nascimento", "Nascimento"}, {"Sexo", "Sexo"}});
}

int CmdGrupos(const TContextoCli& ctx, const QStringList& args)
{
    return Listar(ctx, args, "grupos", &TfrmDM::tbGrupos,
                  {{"Grupo", "Grupo"}, {"Nome", "Nome"}, {"Temporada", "Temporada"}});
}

int CmdTipos(const TContextoCli& ctx, const QStringList& args)
{
    return Listar(ctx, args, "tipos", &TfrmDM::tbTipoSalto, {{"TipoSalto", "Tipo"}, {"Nome", "Nome"}});
}

// Each register gets its own command name, handler and one-line help, all sharing Listar.
TRegistroComando registroAvaliados(QStringLiteral("avaliados"), CmdAvaliados,
                                   QStringLiteral("avaliados   lista os avaliados (código, nome, nascimento, sexo)"));
TRegistroComando registroGrupos(QStringLiteral("grupos"), CmdGrupos,
                                QStringLiteral("grupos   lista os grupos (código, nome, temporada)"));
TRegistroComando registroTipos(QStringLiteral("tipos"), CmdTipos,
                               QStringLiteral("tipos   lista os tipos de salto (código, nome)"));

}  // namespace
