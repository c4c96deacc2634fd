#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include <QRegularExpression>

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Params binds(std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.push_back(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return p;
}

QVariant primeiro(RoutineCall& call, const QString& sql, db::Params p) {
    return call.connection.execute(sql, p).rows.value(0).value(0);
}

RoutineParam texto(const char* nome) { return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::text()}; }

} // namespace

// The incoming-invoice routines the windows call by name:
// - PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO(flag): the session's supplies flag,
//   kept as the package variable ZELTA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO.
// - PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(note): how many incoming notes
//   name the note as the one they complement (0 when none).
// - PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(note): the physical-reception
//   divergences of a note by product; no rows while receptions are not kept.
// - GERAR_NUMERO_NFE(company, kind[, series, species]): the company's next
//   own-issued number, one above the highest of its own-issued incoming notes
//   ("D" origin) and of its outgoing notes, of that series and species when
//   they are given; the kinds share the range.
// - CUSTO_MEDIO(material, date, company): the material's average unit cost
//   over the company's incoming items up to that date (0 without items).
// - PKG_CONTA_CONTABIL.POSSUI_FILHOS(account): 1 when another account of the
//   chart has it as parent (a synthetic account takes no values), else 0.
// - ZELTA.SO_NUMERO(text): the text's digits only.
void registerPkgNotaEntrada(RoutineRegistry& registry) {
    Routine suprimento;
    suprimento.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO");
    suprimento.kind = Routine::Procedure;
    suprimento.params = {numero("P_NOTA_SUPRIMENTO")};
    suprimento.body = [](RoutineCall& call) -> QVariant {
        call.session.packageState.insert(QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO"), call.args.value(0));
        return QVariant();
    };
    registry.add(suprimento);

    registry.add(funcao("ZELTA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA", {numero("P_NOTA")}, SqlType::number(10, 0),
                        [](RoutineCall& call) -> QVariant {
                            return primeiro(call,
                                            QStringLiteral(
                                                "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA C, ZELTA_MAT.NOTA_ENTRADA O "
                                                " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND C.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
                                                "   AND C.NOTA_COMPLEMENTO = O.NUMERO_NOTA AND C.SERIE_COMPLEMENTO = O.SERIE "
                                                "   AND C.SEQUENCIAL_NOTA_ENTRADA <> O.SEQUENCIAL_NOTA_ENTRADA"),
                                            binds({{"NOTA", call.args.value(0)}}));
                        }));

    Routine divergencia;
    divergencia.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA");
    divergencia.kind = Routine::TableFunction;
    divergencia.params = {numero("P_NOTA")};
    divergencia.columns = {{QStringLiteral("SEQUENCIAL_PRODUTO"), SqlType::number(10, 0)},
                           {QStringLiteral("DESCRICAO"), SqlType::text(200)},
                           {QStringLiteral("QUANTIDADE_NOTA"), SqlType::number(15, 4)},
                           {QStringLiteral("QUANTIDADE_RECEBIDA"), SqlType::number(15, 4)},
                           {QStringLiteral("DIFERENCA"), SqlType::number(15, 4)},
                           {QStringLiteral("DIFERENCA_AJUSTE_MANUAL"), SqlType::number(15, 4)},
                           {QStringLiteral("COMO_RESOLVER"), SqlType::text(200)}};
    divergencia.rows = [](RoutineCall&) -> QList<QVariantList> { return {}; };
    registry.add(divergencia);

    Routine gerador;
    gerador.name = QStringLiteral("ZELTA_MAT.GERAR_NUMERO_NFE");
    gerador.kind = Routine::Function;
    // (company, kind) or (company, kind, series, species).
    gerador.variadic = true;
    gerador.returnType = SqlType::number(9, 0);
    gerador.body = [](RoutineCall& call) -> QVariant {
        if (call.args.size() >= 4) {
            const QVariant maior = primeiro(
                call,
                QStringLiteral(
                    "SELECT GREATEST(NVL((SELECT MAX(NUMERO_NOTA) FROM ZELTA_MAT.NOTA_ENTRADA "
                    " WHERE CODIGO_EMPRESA = :EMPRESA AND ORIGEM = 'D' AND SERIE = :SERIE AND ESPECIE = :ESPECIE), 0), "
                    " NVL((SELECT MAX(NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA "
                    " WHERE CODIGO_EMPRESA = :EMPRESA AND SERIE = :SERIE AND ESPECIE = :ESPECIE), 0)) FROM DUAL"),
                binds(
                    {{"EMPRESA", call.args.value(0)}, {"SERIE", call.args.value(2)}, {"ESPECIE", call.args.value(3)}}));
            return maior.toLongLong() + 1;
        }
        const QVariant maior =
            primeiro(call,
                     QStringLiteral("SELECT GREATEST(NVL((SELECT MAX(NUMERO_NOTA) FROM ZELTA_MAT.NOTA_ENTRADA "
                                    " WHERE CODIGO_EMPRESA = :EMPRESA AND ORIGEM = 'D'), 0), "
                                    " NVL((SELECT MAX(NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA "
                                    " WHERE CODIGO_EMPRESA = :EMPRESA), 0)) FROM DUAL"),
                     binds({{"EMPRESA", call.args.value(0)}}));
        return maior.toLongLong() + 1;
    };
    registry.add(gerador);

    registry.add(funcao("ZELTA_MAT.CUSTO_MEDIO", {numero("P_MATERIAL"), {QStringLiteral("P_DATA"), db::ParamDirection::In, SqlType::of(SqlType::Date)}, numero("P_EMPRESA")},
                        SqlType::number(15, 6), [](RoutineCall& call) -> QVariant {
                            const QVariant custo = primeiro(
                                call,
                                QStringLiteral("SELECT SUM(I.VALOR_TOTAL) / SUM(I.QUANTIDADE) FROM ZELTA_MAT.ITEM_ENTRADA I, "
                                               "ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA "
                                               "AND I.CODIGO_MATERIAL = :MATERIAL AND N.CODIGO_EMPRESA = :EMPRESA "
                                               "AND N.DATA_ENTRADA <= :DATA AND NVL(I.QUANTIDADE, 0) <> 0"),
                                binds({{"MATERIAL", call.args.value(0)}, {"DATA", call.args.value(1)}, {"EMPRESA", call.args.value(2)}}));
                            return custo.isNull() ? QVariant(0.0) : custo;
                        }));

    registry.add(funcao("ZELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", {numero("P_CONTA")}, SqlType::number(1, 0),
                        [](RoutineCall& call) -> QVariant {
                            const QVariant filhos = primeiro(
                                call,
                                QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL "
                                               "WHERE CODIGO_CONTA_CONTABIL_PAI = :CONTA"),
                                binds({{"CONTA", call.args.value(0)}}));
                            return filhos.toLongLong() > 0 ? 1 : 0;
                        }));

    registry.add(funcao("ZELTA.SO_NUMERO", {texto("P_TEXTO")}, SqlType::text(100), [](RoutineCall& call) -> QVariant {
        const QVariant v = call.args.value(0);
        if (v.isNull()) return QVariant();
        QString digitos = v.toString();
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return digitos.isEmpty() ? QVariant() : QVariant(digitos);
    }));
}

} // namespace zelta::server
