// The Documento page's charges, net value and currency. The exits keep the
// derived values of the row consistent while the clerk types; nothing here
// writes to the database: the values go with the title's save.
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_ValorLiquido.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Field.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>

namespace zelta {

namespace {

db::Field& Campo(db::DataSet& d, const char* nome) { return d.fieldByName(nome); }

// Null reads as zero, which lets the exits compare and multiply without null tests; a caller
// cannot tell an empty field from a typed 0.
core::Decimal Numero(db::DataSet& d, const char* nome) {
    const db::Field& f = Campo(d, nome);
    return f.isNull() ? core::Decimal() : f.asDecimal();
}

const char* const kSqlValorAtualizado =
    "SELECT ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) valor_atualizado "
    "  FROM ZELTA_FIN.titulo_pagar t WHERE t.sequencial_titulo_pagar = :sequencial_titulo_pagar";
// For origin T the exchange value passed in comes straight back; for other origins it is the
// index's quotation. The date is whatever is bound to :HOJE, and DBEdit7Exit binds the issue date
// there.
const char* const kSqlCotacao =
    "SELECT DECODE(:ORIGEM, 'T', :VALOR, ZELTA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE)) VALOR_CAMBIO, "
    "       ZELTA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE FROM DUAL";

// Enables a control with the look of an editable one, or greys it.
void Ativa(QWidget* c, bool sim) {
    c->setEnabled(sim);
    ui::applyLook(c, sim ? ui::Look::Editable : ui::Look::Disabled);
}

} // namespace

// The charges are taken from the current row, typed values included, so a result is available
// before the title is saved. The day used is that of the workstation, whereas the updated value
// above is computed for the database's day.
core::Decimal TF_Titulo_Pagar_Detalhe::ApuraValorLiquido() const {
    return titulos_pagar::ApuraValorLiquido(titulos_pagar::EncargosDaLinha(*MainTable), QDate::currentDate());
}

// The common last step of the charge exits. The updated value comes from the stored title, the net
// value from the row as it stands.
void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    db::DataSet& t = *MainTable;
    Q_ValorAtualizado.close();
    // The text is set on the first call and reused; later calls just reopen the query with the
    // current key.
    if (Q_ValorAtualizado.sql().text().isEmpty()) Q_ValorAtualizado.sql().setText(QString::fromUtf8(kSqlValorAtualizado));
    Q_ValorAtualizado.open({{QStringLiteral("sequencial_titulo_pagar"), Campo(t, "SEQUENCIAL_TITULO_PAGAR").value()}});
    // A title that is merely shown gets its query refreshed, but its row is not written to.
    if (!Edita()) return;
    // A title not stored yet has no updated value.
    Campo(t, "VALOR_ATUALIZADO")
        .setAsDecimal(Q_ValorAtualizado.isEmpty() || Q_ValorAtualizado.fieldByName("valor_atualizado").isNull()
                          ? core::Decimal()
                          : Q_ValorAtualizado.fieldByName("valor_atualizado").asDecimal());
    Campo(t, "VALOR_LIQUIDO").setAsDecimal(ApuraValorLiquido());
}

// An index without a quotation for today yields 1, so that multiplying by the result leaves the
// value unchanged instead of making it zero.
core::Decimal TF_Titulo_Pagar_Detalhe::BuscaCotacaoHoje(const QVariant& indice) const {
    const QVariant v = db::Query::scalar(QStringLiteral("SELECT ZELTA_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)) VALOR FROM DUAL"),
                                         {{QStringLiteral("INDICE"), indice}});
    return v.isNull() ? core::Decimal(1) : core::Decimal::fromVariant(v);
}

QString TF_Titulo_Pagar_Detalhe::BuscaCifraMoeda(const QVariant& indice) const {
    return db::Query::scalar(QStringLiteral("SELECT CIFRA FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA"),
                             {{QStringLiteral("CODIGO_MOEDA"), indice}})
        .toString();
}

// A percentage above zero overwrites the fine amount: 2 percent on a value of 1500 gives 30. With
// a zero or empty percentage, an amount typed by hand is kept.
void TF_Titulo_Pagar_Detalhe::dbMultaPercExit() {
    db::DataSet& t = *MainTable;
    if (Edita() && Numero(t, "JUROS_MULTA") > 0)
        Campo(t, "MULTA").setAsDecimal(Numero(t, "VALOR") * Numero(t, "JUROS_MULTA") / core::Decimal(100));
    Calcula_Valor_Liquido();
}

// The fine amount and the discount date: a discount cannot last past the due date.
void TF_Titulo_Pagar_Detalhe::DBEdit8Exit() {
    db::DataSet& t = *MainTable;
    const db::Field& vencimento = Campo(t, "DATA_VENCIMENTO");
    db::Field& desconto = Campo(t, "DATA_DESCONTO");
    // The comparison uses days without the time, and a discount ending on the due date itself is
    // accepted.
    if (!vencimento.isNull() && !desconto.isNull() && vencimento.asDateTime().date() < desconto.asDateTime().date()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!"),
                                ui::mtInformation, ui::mbOK);
        if (Edita()) desconto.clear();
        // Focus is moved just when the date control can receive it; ZozazoDBCalcEdit4Exit disables
        // it while there is no discount.
        if (DBDateEdit4->isEnabled() && DBDateEdit4->isVisible()) FocaControle(DBDateEdit4);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit() {
    if (!Edita()) return;
    db::DataSet& t = *MainTable;
    // The percentage is per day: 0.1 percent on 1500 gives a MORA_DIARIA of 1.50.
    if (Numero(t, "JUROS_MORA") > 0)
        Campo(t, "MORA_DIARIA").setAsDecimal(Numero(t, "VALOR") * Numero(t, "JUROS_MORA") / core::Decimal(100));
    // Daily interest and a fixed interest amount exclude each other. Leaving this field lets the
    // daily one win; DBEdit12Exit settles the same conflict the other way round.
    if (!Numero(t, "MORA_DIARIA").isZero() && !Numero(t, "VALOR_JUROS").isZero()) Campo(t, "VALOR_JUROS").setAsDecimal(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit() {
    if (!Edita()) return;
    db::DataSet& t = *MainTable;
    if (!Numero(t, "VALOR_JUROS").isZero() && !Numero(t, "MORA_DIARIA").isZero()) {
        Campo(t, "MORA_DIARIA").setAsDecimal(0);
        // The percentage has to go together with the daily amount, or the next run of
        // dbMoraPercExit would compute MORA_DIARIA from it again and clear the fixed interest.
        Campo(t, "JUROS_MORA").setAsDecimal(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit() {
    if (Edita() && !Numero(*MainTable, "TAXA_BOLETO").isZero()) Calcula_Valor_Liquido();
}

// A fixed discount and a daily discount exclude each other, and the fixed one wins here. It needs
// a limit date, so the date and DBComboBox1 open up for it; without a discount the date is
// cleared, both are closed and focus moves on to DBEdit16.
void TF_Titulo_Pagar_Detalhe::ZozazoDBCalcEdit4Exit() {
    if (!Edita()) return;
    db::DataSet& t = *MainTable;
    if (!Numero(t, "DESCONTO").isZero()) {
        Ativa(DBDateEdit4, true);
        Ativa(DBComboBox1, true);
        FocaControle(DBComboBox1);
        if (!Numero(t, "DESCONTO_DIARIO").isZero()) Campo(t, "DESCONTO_DIARIO").setAsDecimal(0);
    } else {
        Campo(t, "DATA_DESCONTO").clear();
        Ativa(DBDateEdit4, false);
        Ativa(DBComboBox1, false);
        FocaControle(DBEdit16);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit() {
    if (!Edita()) return;
    db::DataSet& t = *MainTable;
    // Repeats the rule of the discount field, because the discount decides where focus goes from
    // here: to the limit date if there is one, otherwise past it to DBEdit16.
    if (!Numero(t, "DESCONTO").isZero()) {
        DBDateEdit4->setEnabled(true);
        FocaControle(DBDateEdit4);
        if (!Numero(t, "DESCONTO_DIARIO").isZero()) Campo(t, "DESCONTO_DIARIO").setAsDecimal(0);
    } else {
        Campo(t, "DATA_DESCONTO").clear();
        DBDateEdit4->setEnabled(false);
        FocaControle(DBEdit16);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit() {
    if (!Edita()) return;
    db::DataSet& t = *MainTable;
    // The counterpart of the two exits above: a daily discount typed over a fixed one wins, and
    // the limit date is cleared with the fixed discount it belonged to.
    if (Numero(t, "DESCONTO_DIARIO") > 0 && Numero(t, "DESCONTO") > 0) {
        Campo(t, "DESCONTO").setAsDecimal(0);
        Campo(t, "DATA_DESCONTO").clear();
    }
    Calcula_Valor_Liquido();
}

// The value (or the exchange-closing value): the distribution follows it, the
// percentages are applied again, and a new title takes the day's quotation.
void TF_Titulo_Pagar_Detalhe::DBEdit7Exit() {
    // This may save a title in edit and rebuild its lines, so it comes before the derived charges
    // are written to the row. The two percentage exits then reapply fine and interest to the new
    // value.
    GeraCustoTituloPagar();
    dbMultaPercExit();
    dbMoraPercExit();
    db::DataSet& t = *MainTable;
    // The amounts below are initial values of a new title; an existing one keeps those it has.
    if (t.state() != db::State::Insert) return;
    Q_Cotacao.close();
    if (Q_Cotacao.sql().text().isEmpty()) Q_Cotacao.sql().setText(QString::fromUtf8(kSqlCotacao));
    const QVariant emissao = Campo(t, "DATA_EMISSAO").isNull()
                                 ? QVariant()
                                 : QVariant(QDateTime(Campo(t, "DATA_EMISSAO").asDateTime().date(), QTime(0, 0)));
    Q_Cotacao.open({{QStringLiteral("ORIGEM"), RG_Origem->value()},
                    {QStringLiteral("VALOR"), Campo(t, "VALOR_CAMBIO").value()},
                    {QStringLiteral("CODIGO_INDICE"), Campo(t, "CODIGO_INDICE").value()},
                    {QStringLiteral("HOJE"), emissao}});
    for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
        ui::setValueKind(Q_Cotacao.fieldByName(c), ui::ValueKind::Money);
    const core::Decimal cotacao = BuscaCotacaoHoje(Campo(t, "CODIGO_INDICE").value());
    const core::Decimal valor = Numero(t, "VALOR");
    // The value is taken to be in the title's own index. With 100 typed at a quotation of 5.20, an
    // index other than 1 gives VALOR_TOTAL 100 and VALOR_TITULO 520; index 1 fills the two the
    // other way round. VALOR_ATUALIZADO is 520 and VALOR_ABERTO 100 in both cases.
    if (Campo(t, "CODIGO_INDICE").asInteger() != 1) {
        Campo(t, "VALOR_TOTAL").setAsDecimal(valor);
        Campo(t, "VALOR_TITULO").setAsDecimal(valor * cotacao);
    } else {
        Campo(t, "VALOR_TOTAL").setAsDecimal(valor * cotacao);
        Campo(t, "VALOR_TITULO").setAsDecimal(valor);
    }
    Campo(t, "VALOR_ATUALIZADO").setAsDecimal(valor * cotacao);
    Campo(t, "VALOR_ABERTO").setAsDecimal(valor);
    Campo(t, "VALOR_CAMBIO").setValue(Q_Cotacao.fieldByName("VALOR_CAMBIO").value());
    Campo(t, "COTACAO_HOJE").setValue(Q_Cotacao.fieldByName("COTACAO_HOJE").value());
}

void TF_Titulo_Pagar_Detalhe::MostraCotacaoDia() {
    const db::Field& indice = Campo(*MainTable, "CODIGO_INDICE");
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const QVariant estrangeira = LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    // The day's quotation appears for an index that is neither of the two configured currencies. A
    // setting that is null excludes nothing, and a title without an index shows no quotation.
    const bool mostra = !indice.isNull() && (nacional.isNull() || indice.asInteger() != nacional.toLongLong()) &&
                        (estrangeira.isNull() || indice.asInteger() != estrangeira.toLongLong());
    Label45->setVisible(mostra);
    DBText28->setVisible(mostra);
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit() {
    db::DataSet& t = *MainTable;
    if (Edita()) {
        // An empty currency warns and sends focus back, but the method still goes on, so the
        // panels below match the row as it is.
        if (DBEdit4->text().trimmed().isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("Moeda Inválida"), ui::mtWarning, ui::mbOK);
            FocaControle(DBEdit4);
        } else {
            Campo(t, "DESCRICAO_INDICE").setValue(
                db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_FIN.indice WHERE CODIGO_INDICE = :CODIGO"),
                                  {{QStringLiteral("CODIGO"), Campo(t, "CODIGO_INDICE").value()}}));
        }
        const QString formato = Campo(t, "VALOR").displayFormat();
        // The charges take over the display format of VALOR, so the amounts of one title are shown
        // alike.
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) Campo(t, c).setDisplayFormat(formato);
    }
    // Must run before the next test, which uses the label's visibility to decide whether the
    // quotation text is fetched.
    MostraCotacaoDia();
    if (Label45->isVisible())
        Campo(t, "COTACAO_DIA").setValue(db::Query::scalar(QStringLiteral(
            "SELECT TRUNC(SYSDATE) || ' - ' || TO_CHAR(ZELTA_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 'FM9990D000') FROM DUAL"),
            {{QStringLiteral("INDICE"), Campo(t, "CODIGO_INDICE").value()}}));
    MostraFechamentoCambio();
}

void TF_Titulo_Pagar_Detalhe::MostraFechamentoCambio() {
    db::DataSet& t = *MainTable;
    bool mostra = false;
    try {
        const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
        const db::Field& indice = Campo(t, "CODIGO_INDICE");
        // Here a missing national currency hides the panel, unlike in MostraCotacaoDia, where a
        // null setting excludes nothing. An exception while reading the settings or the row also
        // hides it.
        mostra = !nacional.isNull() && !indice.isNull() && indice.asInteger() != nacional.toLongLong();
    } catch (const std::exception&) {
        mostra = false;
    }
    pnlFechamentoCambio->setVisible(mostra);
    // A title only shown keeps its row as stored: the closing is cleared while it is edited.
    // Only a closing there is gets cleared, so an untouched title is not taken for a changed one.
    if (!mostra && Edita()) {
        db::Field& data = Campo(t, "DATA_FECHAMENTO_CAMBIO");
        db::Field& valor = Campo(t, "VALOR_FECHAMENTO_CAMBIO");
        if (!data.isNull()) data.clear();
        if (!valor.isNull() && !valor.asDecimal().isZero()) valor.setAsDecimal(0);
    }
}

} // namespace zelta
