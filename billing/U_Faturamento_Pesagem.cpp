// Billing window, the checks a load passes before it is billed: its freight
// (closed when the company closes freights at billing) and its weighing
// (the scale's net weight against what the loads of the weighing shipped).
#include "billing/U_Faturamento.h"
#include "billing/GanchosFaturamento.h"
#include "billing/U_Faturamento_p.h"

#include "frame/U_ZELTA.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

using namespace faturamento;

namespace {

// Null until RegistraVerificaPeso runs. VerificaPesagemFaturamento throws if it needs the weight
// window while this is still null, so the registration has to come before the first load billed
// outside the tolerance.
CriaJanelaFaturamento criaVerificaPeso = nullptr;
// The two order consultation hooks are just kept here: the Registra functions set them and the
// Registrada ones hand them out as they are, null included, so a caller asks the matching
// Instalada function or tests the pointer before calling through it.
CriaJanelaFaturamento criaConsultaPedidos = nullptr;
AbreConsultaPedidos abreConsultaPedidos = nullptr;

// The loads of a weighing and their child loads.
const char* const kLoadsDaPesagem =
    "(R2.ID_PESAGEM = :ID_PESAGEM OR R2.SEQUENCIAL_ROMANEIO_MESTRE IN "
    "(SELECT M.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO M WHERE M.ID_PESAGEM = :ID_PESAGEM))";

// Shipped items' gross weight over those loads; %2 filters by product class.
QString brutoItens(const QString& classe) {
    // One arg call fills both placeholders, so the text put in for %1 is not searched again for
    // %2. SUM over no rows is NULL, and the outer NVL turns it into 0 so that the totals added
    // from it stay numbers. The outer join on PRODUTO keeps an item that has no product row.
    return QStringLiteral("(SELECT NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, 0)), 0) "
                          "   FROM ZELTA_VEN.ROMANEIO R2, ZELTA_VEN.PEDIDO PE, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
                          "  WHERE %1 AND PE.SEQUENCIAL_ROMANEIO = R2.SEQUENCIAL_ROMANEIO "
                          "    AND I.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO AND NVL(I.EXPEDIDO, 0) = 1 "
                          "    AND PR.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO %2)")
        .arg(QLatin1String(kLoadsDaPesagem), classe);
}

// The column name is pasted into the SQL, since a bind variable cannot name a column: pass
// literals from the code, never typed text. The result is a scalar subquery in parentheses, which
// the callers multiply by an average weight.
QString somaRomaneios(const char* coluna) {
    return QStringLiteral("(SELECT NVL(SUM(NVL(R2.%1, 0)), 0) FROM ZELTA_VEN.ROMANEIO R2 WHERE %2)")
        .arg(QLatin1String(coluna), QLatin1String(kLoadsDaPesagem));
}

// Hanging carcasses (bone-in meat) are loaded at the rail, everything else at the boxes.
const QString kTendal = QStringLiteral("AND NVL(PR.TIPO_CLASSIFICACAO, ' ') = 'CCO'");
// Has to stay the exact complement of kTendal, because the total adds the two sums. The NVL
// matters: a null class compared with <> is neither true nor false in SQL, so the item would fall
// out of both sums and the shipped total would come up short.
const QString kCaixaria = QStringLiteral("AND NVL(PR.TIPO_CLASSIFICACAO, ' ') <> 'CCO'");

// Builds a query that gives one row for a weighing seen from one load, and binds both keys. The
// columns ending in _ROMANEIO cover that load's own orders, while BRUTO_TENDAL, BRUTO_CAIXARIA and
// PESO_TOTAL_EXPEDIDO cover the loads of the weighing with their children. The inner select names
// the figures so that the outer one can subtract them.
QString sqlPesagem() {
    // A partial weighing splits the net weight between rail and boxes. With tare 10,000, partial
    // 14,000 and gross 22,000, LOCAL_EMBARQUE_PARCIAL 1 gives the boxes 14,000 - 10,000 = 4,000
    // and the rail 22,000 - 14,000 = 8,000; a 2 swaps the two. Each share then loses the gross
    // weight shipped from that place. Without a positive partial weight both differences are 0.
    return QStringLiteral(
               "SELECT X.*, X.PESO_LIQUIDO_PESAGEM - X.PESO_TOTAL_EXPEDIDO DIFERENCA_PESO, "
               "       DECODE(X.PESAGEM_LOCAL_EMBARQUE, 1, DECODE(X.LOCAL_EMBARQUE_PARCIAL, 2, "
               "              X.PESO_BRUTO_PESAGEM - X.PESO_BRUTO_PARCIAL, X.PESO_BRUTO_PARCIAL - X.TARA_PESAGEM) "
               "              - X.BRUTO_CAIXARIA, 0) DIFERENCA_PESO_CAIXARIA, "
               "       DECODE(X.PESAGEM_LOCAL_EMBARQUE, 1, DECODE(X.LOCAL_EMBARQUE_PARCIAL, 2, "
               "              X.PESO_BRUTO_PARCIAL - X.TARA_PESAGEM, X.PESO_BRUTO_PESAGEM - X.PESO_BRUTO_PARCIAL) "
               "              - X.BRUTO_TENDAL, 0) DIFERENCA_PESO_TENDAL "
               "  FROM (SELECT /*PRG# 4405*/ P.ID_PESAGEM, "
               "               P.ID_PESAGEM || ' - ' || P.PLACA || ' - ' || TO_CHAR(P.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') PESAGEM, "
               "               P.DATA_CRIACAO DATA_PESAGEM, "
               "               NVL(P.PESO_BRUTO, 0) - NVL(P.TARA, 0) PESO_LIQUIDO_PESAGEM, NVL(P.TARA, 0) TARA_PESAGEM, "
               "               P.PESO_BRUTO PESO_BRUTO_PESAGEM, NVL(P.PESO_BRUTO_PARCIAL, 0) PESO_BRUTO_PARCIAL, "
               "               NVL(P.LOCAL_EMBARQUE_PARCIAL, 1) LOCAL_EMBARQUE_PARCIAL, "
               "               DECODE(SIGN(NVL(P.PESO_BRUTO_PARCIAL, 0)), 1, 1, 0) PESAGEM_LOCAL_EMBARQUE, "
               "               R.SEQUENCIAL_ROMANEIO || ' - ' || TO_CHAR(R.DATA, 'DD/MM/YYYY') ROMANEIO, "
               "               NVL(R.QUANTIDADE_GANCHO, 0) * NVL(PA.PESO_MEDIO_GANCHO, 0) QUANTIDADE_GANCHO, "
               "               NVL(R.QUANTIDADE_PALLET, 0) * NVL(PA.PESO_MEDIO_PALLET, 0) QUANTIDADE_PALLET, "
               "               (SELECT NVL(SUM(I.QUANTIDADE_EXPEDIDO), 0) FROM ZELTA_VEN.PEDIDO PE, ZELTA_VEN.ITEM_PEDIDO I "
               "                 WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO "
               "                   AND NVL(I.EXPEDIDO, 0) = 1) QTDE_CAIXAS_ROMANEIO, "
               "               (SELECT NVL(SUM(I.QUANTIDADE_PESO), 0) FROM ZELTA_VEN.PEDIDO PE, ZELTA_VEN.ITEM_PEDIDO I "
               "                 WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO "
               "                   AND NVL(I.EXPEDIDO, 0) = 1) PESO_LIQUIDO_ROMANEIO, "
               "               (SELECT NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, 0)), 0) FROM ZELTA_VEN.PEDIDO PE, ZELTA_VEN.ITEM_PEDIDO I "
               "                 WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO "
               "                   AND NVL(I.EXPEDIDO, 0) = 1) "
               "               + NVL(R.QUANTIDADE_GANCHO, 0) * NVL(PA.PESO_MEDIO_GANCHO, 0) "
               "               + NVL(R.QUANTIDADE_PALLET, 0) * NVL(PA.PESO_MEDIO_PALLET, 0) PESO_BRUTO_ROMANEIO, "
               "               %1 + %3 * NVL(PA.PESO_MEDIO_GANCHO, 0) BRUTO_TENDAL, "
               "               %2 + %4 * NVL(PA.PESO_MEDIO_PALLET, 0) BRUTO_CAIXARIA, "
               "               %1 + %2 + %3 * NVL(PA.PESO_MEDIO_GANCHO, 0) + %4 * NVL(PA.PESO_MEDIO_PALLET, 0) PESO_TOTAL_EXPEDIDO "
               "          FROM ZELTA_PEC.PESAGEM P, ZELTA_VEN.ROMANEIO R, ZELTA_VEN.PARAMETROS PA "
               "         WHERE P.ID_PESAGEM = :ID_PESAGEM AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
               "           AND PA.CODIGO_EMPRESA (+) = R.CODIGO_EMPRESA) X")
        .arg(brutoItens(kTendal), brutoItens(kCaixaria), somaRomaneios("QUANTIDADE_GANCHO"),
             somaRomaneios("QUANTIDADE_PALLET"));
}

// Totals of the weighing as a whole, bound by :ID_PESAGEM alone; the average hook and pallet
// weights come from the weighing's company. VerificaPesagemFaturamento takes PESO_TOTAL_EXPEDIDO
// from this query, so a change to the sums moves the result of the tolerance check.
QString sqlPesoRomaneios() {
    // Worked total: 6,000 of rail items, 5,800 of boxes, 40 hooks at 2.5 and 10 pallets at 25 give
    // 6,000 + 5,800 + 100 + 250 = 12,150. Hooks and pallets count because the scale weighs them
    // along with the goods.
    return QStringLiteral(
               "SELECT /*PRG# 4405*/ %3 * NVL(PA.PESO_MEDIO_GANCHO, 0) PESO_TOTAL_GANCHO, "
               "       %4 * NVL(PA.PESO_MEDIO_PALLET, 0) PESO_TOTAL_PALLET, "
               "       (SELECT NVL(SUM(I.QUANTIDADE_EXPEDIDO), 0) "
               "          FROM ZELTA_VEN.ROMANEIO R2, ZELTA_VEN.PEDIDO PE, ZELTA_VEN.ITEM_PEDIDO I "
               "         WHERE %5 AND PE.SEQUENCIAL_ROMANEIO = R2.SEQUENCIAL_ROMANEIO "
               "           AND I.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO AND NVL(I.EXPEDIDO, 0) = 1) QUANTIDADE_EXPEDIDO, "
               "       (SELECT NVL(SUM(I.QUANTIDADE_PESO), 0) "
               "          FROM ZELTA_VEN.ROMANEIO R2, ZELTA_VEN.PEDIDO PE, ZELTA_VEN.ITEM_PEDIDO I "
               "         WHERE %5 AND PE.SEQUENCIAL_ROMANEIO = R2.SEQUENCIAL_ROMANEIO "
               "           AND I.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO AND NVL(I.EXPEDIDO, 0) = 1) QUANTIDADE_PESO, "
               "       %1 + %2 + %3 * NVL(PA.PESO_MEDIO_GANCHO, 0) + %4 * NVL(PA.PESO_MEDIO_PALLET, 0) PESO_TOTAL_EXPEDIDO, "
               "       SUBSTR(ZELTA_VEN.CONCATENA_ROMANEIO(:ID_PESAGEM), 1, 200) ROMANEIO "
               "  FROM ZELTA_PEC.PESAGEM P, ZELTA_VEN.PARAMETROS PA "
               " WHERE P.ID_PESAGEM = :ID_PESAGEM AND PA.CODIGO_EMPRESA (+) = P.CODIGO_EMPRESA")
        .arg(brutoItens(kTendal), brutoItens(kCaixaria), somaRomaneios("QUANTIDADE_GANCHO"),
             somaRomaneios("QUANTIDADE_PALLET"), QLatin1String(kLoadsDaPesagem));
}

// A fleet type with just one limit filled in gives no row, so the company's limits stay in force
// as a pair. When loads with different vehicles share the weighing, the lowest load number comes
// first and its limits are the ones read.
const char* const kSqlPesoTipoFrota = R"(SELECT /*PRG# 4405*/ TF.PESO_MAXIMO_FROTA_BALANCAO, TF.PESO_MINIMO_FROTA_BALANCAO
  FROM ZELTA_VEN.ROMANEIO R, ZELTA_FRO.EQUIPAMENTO E, ZELTA_FRO.TIPO_FROTA TF
 WHERE R.ID_PESAGEM = :ID_PESAGEM
   AND E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
   AND TF.CODIGO_TIPO = E.CODIGO_TIPO
   AND NVL(TF.PESO_MAXIMO_FROTA_BALANCAO, 0) > 0
   AND NVL(TF.PESO_MINIMO_FROTA_BALANCAO, 0) > 0
 ORDER BY R.SEQUENCIAL_ROMANEIO)";

// Every load of the weighing not released yet takes the difference, and
// loses whatever release it had.
const char* const kGravaDiferenca = R"(BEGIN
  UPDATE /*PRG# 4405*/ ZELTA_VEN.ROMANEIO
     SET DIFERENCA_PESO = :DIFERENCA,
         USUARIO_LIBERACAO_PESO = NULL,
         DATA_LIBERACAO_PESO = NULL,
         JUSTIFICATIVA_LIBERACAO_PESO = NULL
   WHERE ID_PESAGEM = :ID_PESAGEM
     AND DATA_LIBERACAO_PESO IS NULL;
  COMMIT;
END;)";

// Text made of blanks counts as empty, so a justification of spaces does not pass for a release.
bool Vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

// A column the dataset lacks reads as 0. For the parameters read here that means no freight
// closing is demanded and the weighing checks stay on.
double numero(const db::DataSet& d, const char* coluna) {
    const db::Field* f = d.findField(QString::fromLatin1(coluna));
    return f ? f->asFloat() : 0;
}

// A weight or a limit as the column holds it.
core::Decimal peso(const db::DataSet& d, const char* coluna) {
    const db::Field* f = d.findField(QString::fromLatin1(coluna));
    return f ? f->asDecimal() : core::Decimal();
}

} // namespace

// Both limits are given as positive amounts. With a maximum of 50 and a minimum of 30, differences
// from -30 to 50 pass, while 50.001 and -30.001 do not. With both limits at 0 any difference other
// than 0 is out.
bool PesoForaTolerancia(const core::Decimal& diferenca, const core::Decimal& maximo, const core::Decimal& minimo) {
    return diferenca > maximo || diferenca < -minimo;
}

// Registering again replaces the earlier window, and registering null takes it away.
void RegistraVerificaPeso(CriaJanelaFaturamento cria) { criaVerificaPeso = cria; }
bool VerificaPesoInstalada() { return static_cast<bool>(criaVerificaPeso); }
void RegistraConsultaPedidos(CriaJanelaFaturamento cria) { criaConsultaPedidos = cria; }
bool ConsultaPedidosInstalada() { return static_cast<bool>(criaConsultaPedidos); }
CriaJanelaFaturamento ConsultaPedidosRegistrada() { return criaConsultaPedidos; }
void RegistraAbreConsultaPedidos(AbreConsultaPedidos abre) { abreConsultaPedidos = abre; }
bool AbreConsultaPedidosInstalada() { return static_cast<bool>(abreConsultaPedidos); }
AbreConsultaPedidos AbreConsultaPedidosRegistrada() { return abreConsultaPedidos; }

// Opens the three weight queries for the weighing and sets how their columns are shown.
// VerificaPesagemFaturamento calls it first and then reads the scale weight, the shipped total and
// the fleet limits from them.
void TF_Faturamento::AbrePesosPesagem(double idPesagem) {
    // Only Q_Pesagem depends on the load number; the other two queries need the weighing alone, so
    // they work even with no load list open.
    const double romaneio = Q_Romaneio.active() ? Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat() : 0;
    Q_Pesagem.close();
    Q_Pesagem.sql().setText(sqlPesagem());
    Q_Pesagem.open({{QStringLiteral("ID_PESAGEM"), idPesagem}, {QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
    Q_PesoRomaneios.close();
    Q_PesoRomaneios.sql().setText(sqlPesoRomaneios());
    Q_PesoRomaneios.open({{QStringLiteral("ID_PESAGEM"), idPesagem}});
    Q_PesoTipoFrota.close();
    Q_PesoTipoFrota.sql().setText(QString::fromUtf8(kSqlPesoTipoFrota));
    Q_PesoTipoFrota.open({{QStringLiteral("ID_PESAGEM"), idPesagem}});
    // The scale weighs whole kilos; shipped weights carry grams; boxes are counted.
    struct Formato {
        const char* mascara;
        std::initializer_list<const char*> campos;
    };
    // Masks are assigned by column name across the three queries, so a column added to the SQL
    // shows without a mask until it is listed here or among the weights below.
    static const Formato formatos[] = {
        {"##,##0.000", {"QUANTIDADE_GANCHO", "QUANTIDADE_PALLET"}},
        {"##,##0",
         {"QTDE_CAIXAS_ROMANEIO", "QUANTIDADE_EXPEDIDO", "PESO_MAXIMO_FROTA_BALANCAO", "PESO_MINIMO_FROTA_BALANCAO"}},
        {"###,###,##0", {"PESO_LIQUIDO_PESAGEM", "TARA_PESAGEM", "PESO_BRUTO_PESAGEM"}},
    };
    static const char* const pesos[] = {"PESO_TOTAL_GANCHO", "PESO_TOTAL_PALLET", "PESO_LIQUIDO_ROMANEIO",
                                        "PESO_BRUTO_ROMANEIO", "DIFERENCA_PESO", "DIFERENCA_PESO_CAIXARIA",
                                        "DIFERENCA_PESO_TENDAL", "QUANTIDADE_PESO", "PESO_TOTAL_EXPEDIDO"};
    // Runs after the opens and tries every name on every query; findField returns null where a
    // query has no such column, and the name is skipped.
    for (db::Query* q : {&Q_Pesagem, &Q_PesoRomaneios, &Q_PesoTipoFrota}) {
        for (const Formato& f : formatos)
            for (const char* nome : f.campos)
                if (db::Field* campo = q->findField(QString::fromLatin1(nome)))
                    campo->setDisplayFormat(QString::fromLatin1(f.mascara));
        for (const char* nome : pesos)
            if (db::Field* campo = q->findField(QString::fromLatin1(nome))) ui::setValueKind(*campo, ui::ValueKind::Weight);
    }
}

// Returns true when the freight does not hold the load back. The tests go from the cheapest to the
// one that queries the database, and a stop shows its own message before returning false, so the
// caller has nothing to add.
bool TF_Faturamento::VerificaFreteFaturamento() {
    if (numero(Q_Parametros, "FECHAMENTO_FRETE_FATURAMENTO") != 1) return true;
    const db::Field& modalidade = Q_Romaneio.fieldByName("CODIGO_MODALIDADE_FRETE");
    // Only modality 0 goes on to the checks. The null test comes first so that a load without a
    // modality is not taken for modality 0.
    if (modalidade.isNull() || modalidade.asInteger() != 0) return true;
    const double romaneio = Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    // The freight columns are read from the table and not from Q_Romaneio, whose row may be older
    // than the closing of the freight.
    db::Query frete(DataBaseName());
    frete.open(QStringLiteral("SELECT /*PRG# 4405*/ TIPO_FRETE, VALOR_FRETE, DATA_FECHAMENTO_FRETE FROM ZELTA_VEN.ROMANEIO "
                              " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
               {{QStringLiteral("ROMANEIO"), romaneio}});
    if (frete.isEmpty()) return true;
    // Tested before the closing date: a type E load with no value is told about the value first,
    // even when it also lacks the closing.
    if (frete.fieldByName("TIPO_FRETE").asString() == QLatin1String("E") &&
        frete.fieldByName("VALOR_FRETE").asDecimal().isZero()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! Valor do Frete não informado no Romaneio."), ui::mtWarning, ui::mbOK);
        return false;
    }
    // The cast to qint64 prints the whole number: QString::number on a double keeps six
    // significant digits, so load 1234567 would read 1.23457e+06.
    if (frete.fieldByName("DATA_FECHAMENTO_FRETE").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o "
                                               "faturamento do Romaneio: ") +
                                    QString::number(qint64(romaneio)),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

// Returns true when the load may be billed. It first demands a usable weighing, then stores the
// weight difference, and opens the weight window only for a difference that nobody has released
// yet.
bool TF_Faturamento::VerificaPesagemFaturamento() {
    const double romaneio = Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    db::Query carga(DataBaseName());
    // The outer join keeps the load's row when it has no weighing, so an empty result means the
    // load itself was not found. MAX makes one order of a demanding category enough to oblige the
    // whole load.
    carga.open(QStringLiteral("SELECT /*PRG# 4405*/ R.ID_PESAGEM, P.PESO_BRUTO, P.DATA_CRIACAO, "
                              "       (SELECT NVL(MAX(C.OBRIGA_CONFERENCIA_PESAGEM), 0) "
                              "          FROM ZELTA_VEN.PEDIDO PE, ZELTA_VEN.CATEGORIA_PEDIDO C "
                              "         WHERE PE.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
                              "           AND C.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO) OBRIGA_CONFERENCIA_PESAGEM "
                              "  FROM ZELTA_VEN.ROMANEIO R, ZELTA_PEC.PESAGEM P "
                              " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.ID_PESAGEM (+) = R.ID_PESAGEM"),
               {{QStringLiteral("ROMANEIO"), romaneio}});
    if (carga.isEmpty()) return true;
    const db::Field& pesagem = carga.fieldByName("ID_PESAGEM");
    // The parameter switches off just these two demands. A load that does have a weighing still
    // goes through the tolerance check below.
    if (numero(Q_Parametros, "DESABILITAR_PESAGEM_BALANCAO") == 0) {
        if (pesagem.isNull() && carga.fieldByName("OBRIGA_CONFERENCIA_PESAGEM").asInteger() > 0) {
            ui::Dialogs::messageDlg(
                QStringLiteral("Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, "
                               "informe a pesagem para continuar com o faturamento!"),
                ui::mtError, ui::mbOK);
            return false;
        }
        // A gross weight of 0 is no weighing either: it would store the whole load as a difference.
        const db::Field& bruto = carga.fieldByName("PESO_BRUTO");
        if (!pesagem.isNull() && (bruto.isNull() || bruto.asDecimal() == core::Decimal(0))) {
            ui::Dialogs::messageDlg(
                QStringLiteral("ATENÇÃO! A Pesagem número ") + pesagem.asString() + QStringLiteral(" do dia ") +
                    core::formatDateTime(QStringLiteral("dd/mm/yyyy"),
                                         carga.fieldByName("DATA_CRIACAO").asDateTime()) +
                    QStringLiteral(" não possui \"Peso Bruto\" informado!"),
                ui::mtWarning, ui::mbOK);
            return false;
        }
    }
    // With no weighing there is no scale weight to compare, and nothing is stored.
    if (pesagem.isNull()) return true;
    const double idPesagem = pesagem.asFloat();
    AbrePesosPesagem(idPesagem);
    core::Decimal maximo = peso(Q_Parametros, "PESO_MAXIMO_BALANCAO");
    core::Decimal minimo = peso(Q_Parametros, "PESO_MINIMO_BALANCAO");
    // The fleet limits replace the company's as a pair; mixing one of each would give a range
    // nobody configured.
    if (!Q_PesoTipoFrota.isEmpty()) {
        maximo = peso(Q_PesoTipoFrota, "PESO_MAXIMO_FROTA_BALANCAO");
        minimo = peso(Q_PesoTipoFrota, "PESO_MINIMO_FROTA_BALANCAO");
    }
    // Exact: a difference on a bound is within the tolerance.
    const core::Decimal diferenca =
        peso(Q_Pesagem, "PESO_LIQUIDO_PESAGEM") - peso(Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO");
    // With 12,000 on the scale and 11,940.5 shipped the difference is 59.5: a maximum of 50 stores
    // 59.5, a maximum of 60 stores 0, which also clears an older difference. The block commits by
    // itself, so the value stays even if the clerk closes the window without releasing.
    db::Query grava(DataBaseName());
    grava.sql().setText(QString::fromUtf8(kGravaDiferenca));
    grava.paramByName(QStringLiteral("DIFERENCA"))
        .setAsDecimal(PesoForaTolerancia(diferenca, maximo, minimo) ? diferenca : core::Decimal());
    grava.paramByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
    grava.execSql();

    // Read back from the table because the update skips loads already released: such a load keeps
    // its earlier difference together with the user who released it.
    db::Query liberacao(DataBaseName());
    liberacao.open(QStringLiteral("SELECT /*PRG# 4405*/ NVL(DIFERENCA_PESO, 0) DIFERENCA_PESO, USUARIO_LIBERACAO_PESO, "
                                  "       JUSTIFICATIVA_LIBERACAO_PESO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                   {{QStringLiteral("ROMANEIO"), romaneio}});
    // Either a user or a justification is enough to pass a load that has a difference.
    if (liberacao.fieldByName("DIFERENCA_PESO").asDecimal().isZero() ||
        !Vazio(liberacao.fieldByName("USUARIO_LIBERACAO_PESO")) ||
        !Vazio(liberacao.fieldByName("JUSTIFICATIVA_LIBERACAO_PESO")))
        return true;
    // Reached with the difference already committed, so the next attempt starts from the stored
    // value.
    if (!criaVerificaPeso) throw Exception(QStringLiteral("Operação não disponível: verificação de pesos."));
    ui::Form* janela = criaVerificaPeso(nullptr);
    // Frees the window on both ways out, a normal return and an exception from showModal; the
    // modal result is read before the guard runs.
    const auto libera = qScopeGuard([janela] { janela->free(); });
    return janela->showModal() == ui::mrOk;
}

} // namespace zelta
