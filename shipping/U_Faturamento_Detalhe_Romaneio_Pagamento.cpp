// Load detail, "Transporte" > "Pagamento Frete" and "Vale Pedágio": the
// carrier's freight payments and the load's toll vouchers.
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "shipping/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "shipping/U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "shipping/U_PagamentoFrete_Regras.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Lists show a CNPJ column as 99.999.999/9999-99; the edit keeps the digits as
// stored. A value that is not fourteen digits shows as it is.
void MostraCNPJFormatado(db::Field& campo) {
    // The raw text is set first, so edits, nulls and values of another length leave with it
    // unchanged. For display, 12345678901234 becomes 12.345.678/9012-34. The handler changes only
    // the text shown, so validation and SQL, which read the field's value, still get the bare
    // digits.
    campo.onGetText = [](db::Field& f, QString& texto, bool exibicao) {
        texto = f.isNull() ? QString() : f.asString();
        if (!exibicao || texto.size() != 14) return;
        // The length test alone would let a stored value that already has punctuation or letters
        // through to FormataCNPJ, so one non-digit is enough to keep the text as it is.
        for (const QChar c : texto)
            if (!c.isDigit()) return;
        QString cnpj = texto;
        texto = FormataCNPJ(cnpj);
    };
}

// The outer joins keep a payment in the list when its payer or bank has no match; those names then
// come back null. DECODE knows types 0 and 1 only, and another type gives an empty description.
// The NVLs turn missing amounts and flags into 0, in line with what onNewRecord and the write
// statements use.
const char* const kPagamentoFrete = R"(SELECT /*PRG#4407*/ PF.ID_ROMANEIO_PAGAMENTO_FRETE, PF.SEQUENCIAL_ROMANEIO, PF.ID_RESPONSAVEL_PAGAMENTO,
       E.NOME FANTASIA, PF.TIPO_PAGAMENTO,
       DECODE(PF.TIPO_PAGAMENTO, 0, 'Pagamento a Vista', 1, 'Pagamento a Prazo') DESC_PAGAMENTO,
       PF.VALOR_TOTAL_FRETE, PF.CNPJ_EPEF, PF.CODIGO_BANCO, B.NOME NOME_BANCO, PF.AGENCIA, PF.DIGITO_AGENCIA, PF.CHAVE_PIX,
       NVL(PF.VALOR_CONTRATO, 0) VALOR_CONTRATO, NVL(PF.VALOR_ADIANTAMENTO, 0) VALOR_ADIANTAMENTO,
       NVL(PF.TRANSPORTE_ALTO_DESEMPENHO, 0) TRANSPORTE_ALTO_DESEMPENHO,
       NVL(PF.PERMITE_ANTECIPAR_ADIANTAMENTO, 0) PERMITE_ANTECIPAR_ADIANTAMENTO,
       NVL(PF.ANTECIPACAO_PARCELA, '0') ANTECIPACAO_PARCELA
  FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE PF, ZELTA_VEN.ENTIDADE E, ZELTA_FIN.BANCO B
 WHERE PF.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND E.ID_ENTIDADE (+) = PF.ID_RESPONSAVEL_PAGAMENTO
   AND B.CODIGO_BANCO (+) = PF.CODIGO_BANCO
 ORDER BY PF.ID_ROMANEIO_PAGAMENTO_FRETE)";

// Reads a single table, so every column selected here can be written back by the insert statement
// below. The parameter has the same name as in the payment query, which lets AbrePagamentoFrete
// open both in one loop.
const char* const kValePedagio = R"(SELECT /*PRG#4407*/ ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ, NUM_COMPROVANTE,
       RESPONSAVEL_CNPJ, VALOR, TIPO, COMBINACAO_VEICULAR
  FROM ZELTA_FIS.ROMANEIO_VALE_PEDAGIO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY ID_ROMANEIO_VALE_PEDAGIO)";

ui::SpeedButton* botao(const char* nome, const char* titulo, QWidget* pai, QVBoxLayout* coluna) {
    // The title goes through fromUtf8 so that accented letters survive, while the object name is
    // plain ASCII. The page is the parent and deletes the button with itself, so the returned
    // pointer is not the caller's to delete.
    auto* b = new ui::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(titulo), pai);
    coluna->addWidget(b);
    return b;
}

// A page with its read-only grid on the left and its buttons on the right.
ui::DataGrid* pagina(ui::TabSheet* aba, const char* nomeGrade, QVBoxLayout*& botoes) {
    // Constructing the layout with the page installs it there, and a widget holds just one layout,
    // so this may run once per page and only on a page that has none yet.
    auto* linha = new QHBoxLayout(aba);
    auto* grade = new ui::DataGrid(QString::fromLatin1(nomeGrade), aba);
    grade->setReadOnly(true);
    linha->addWidget(grade, 1);
    // Hands the new button column back through the reference, replacing whatever the caller's
    // pointer held. The earlier column is not lost, since addLayout gave it to its own page's
    // layout.
    botoes = new QVBoxLayout;
    linha->addLayout(botoes);
    return grade;
}

} // namespace

// Builds both pages, the SQL, the handlers and the grid bindings, all of which must exist before
// AbrePagamentoFrete first opens the queries: afterOpen touches the buttons created here. It must
// run once per form, because each run would add another page control.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraPagamentoFrete(ui::TabSheet* transporte) {
    pcTransporte = new ui::PageControl(QStringLiteral("pcTransporte"), transporte);
    // The transport page must already have a QFormLayout when this is called; the static_cast does
    // not check the type at run time.
    static_cast<QFormLayout*>(transporte->layout())->addRow(pcTransporte);
    tsPagamentoFrete = pcTransporte->addPage(QStringLiteral("tsPagamentoFrete"), QStringLiteral("Pagamento Frete"));
    tsValePedagio = pcTransporte->addPage(QStringLiteral("tsValePedagio"), QStringLiteral("Vale Pedágio"));

    QVBoxLayout* botoes = nullptr;
    gridPagamentoFrete = pagina(tsPagamentoFrete, "gridPagamentoFrete", botoes);
    B_AddPagFrete = botao("B_AddPagFrete", "Adiciona", tsPagamentoFrete, botoes);
    B_ModPagFrete = botao("B_ModPagFrete", "Modifica", tsPagamentoFrete, botoes);
    B_ExcluiPagFrete = botao("B_ExcluiPagFrete", "Exclui", tsPagamentoFrete, botoes);
    // The stretch goes in after the last button and keeps the buttons at the top. It has to come
    // before the next pagina call, which points botoes at the other page's column.
    botoes->addStretch(1);
    gridValePedagio = pagina(tsValePedagio, "gridValePedagio", botoes);
    btnInserirValePedagio = botao("btnInserirValePedagio", "Inclui Vale Pedagio", tsValePedagio, botoes);
    btnAlterarValePedagio = botao("btnAlterarValePedagio", "Altera o Vale Pedagio", tsValePedagio, botoes);
    btnExcluirValePedagio = botao("btnExcluirValePedagio", "Exclui o Vale Pedagio", tsValePedagio, botoes);
    botoes->addStretch(1);

    Q_PagamentoFrete.sql().setText(QString::fromLatin1(kPagamentoFrete));
    Q_CteValePedagio.sql().setText(QString::fromLatin1(kValePedagio));
    Q_CteValePedagio.setCachedUpdates(true);
    Upd_CteValePedagio.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIS.ROMANEIO_VALE_PEDAGIO (ID_ROMANEIO_VALE_PEDAGIO, SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ, "
        " NUM_COMPROVANTE, RESPONSAVEL_CNPJ, VALOR, TIPO, COMBINACAO_VEICULAR) "
        "VALUES (:ID_ROMANEIO_VALE_PEDAGIO, :SEQUENCIAL_ROMANEIO, :FORNECEDOR_CNPJ, :NUM_COMPROVANTE, :RESPONSAVEL_CNPJ, "
        " :VALOR, :TIPO, :COMBINACAO_VEICULAR)"));
    // SEQUENCIAL_ROMANEIO is left out of the SET list, so editing a voucher cannot move it to
    // another load. The key appears only in the WHERE clause, through its OLD_ parameter.
    Upd_CteValePedagio.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_FIS.ROMANEIO_VALE_PEDAGIO SET FORNECEDOR_CNPJ = :FORNECEDOR_CNPJ, NUM_COMPROVANTE = :NUM_COMPROVANTE, "
        " RESPONSAVEL_CNPJ = :RESPONSAVEL_CNPJ, VALOR = :VALOR, TIPO = :TIPO, COMBINACAO_VEICULAR = :COMBINACAO_VEICULAR "
        " WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO"));
    Upd_CteValePedagio.deleteSQL().setText(QStringLiteral(
        "DELETE FROM ZELTA_FIS.ROMANEIO_VALE_PEDAGIO WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO"));
    Q_CteValePedagio.setUpdateObject(&Upd_CteValePedagio);
    // Fills the load and the key as soon as a row is started, because neither is among the values
    // that beforePost checks and the insert needs both.
    Q_CteValePedagio.onNewRecord = [this](db::DataSet& d) {
        d.fieldByName("SEQUENCIAL_ROMANEIO").setValue(romaneio());
        d.fieldByName("ID_ROMANEIO_VALE_PEDAGIO").setValue(ProximoValorSequence(QStringLiteral("ZELTA_FIS.SQ_ROMANEIO_VALE_PEDAGIO")));
    };
    // ValidaValePedagio returns the text of the refusal, and an empty string means the voucher is
    // accepted.
    Q_CteValePedagio.beforePost = [](db::DataSet& d) {
        const QString recusa = ValidaValePedagio(d.fieldByName("FORNECEDOR_CNPJ").value(), d.fieldByName("NUM_COMPROVANTE").value(),
                                                 d.fieldByName("RESPONSAVEL_CNPJ").value(), d.fieldByName("VALOR").value());
        if (recusa.isEmpty()) return;
        ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
        // Throwing out of beforePost is what stops the post; a plain return would let the row
        // through. The message is shown first because Abort is raised without a text of its own.
        throw Abort();
    };
    Q_PagamentoFrete.setCachedUpdates(true);
    // One list feeds the INSERT and the UPDATE, so the two cannot drift apart. A column added here
    // must also be in the SELECT, which supplies the field. The key and the load are kept out: the
    // INSERT names them itself and the UPDATE must not change them.
    const char* const colunas[] = {"ID_RESPONSAVEL_PAGAMENTO", "TIPO_PAGAMENTO", "VALOR_TOTAL_FRETE", "CNPJ_EPEF", "CODIGO_BANCO",
                                   "AGENCIA", "DIGITO_AGENCIA", "CHAVE_PIX", "VALOR_CONTRATO", "VALOR_ADIANTAMENTO",
                                   "TRANSPORTE_ALTO_DESEMPENHO", "PERMITE_ANTECIPAR_ADIANTAMENTO", "ANTECIPACAO_PARCELA"};
    QStringList nomes, valores, atribuicoes;
    for (const char* c : colunas) {
        const QString n = QString::fromLatin1(c);
        // The prefixes pick VALOR_CONTRATO and VALOR_ADIANTAMENTO but not VALOR_TOTAL_FRETE, which
        // stays null when empty. A new column whose name starts with VALOR_C or VALOR_A would get
        // the zero default as well.
        nomes << n;
        // Amounts and flags left empty are written as 0.
        const bool zero = n.startsWith(QLatin1String("VALOR_C")) || n.startsWith(QLatin1String("VALOR_A")) ||
                          n == QLatin1String("TRANSPORTE_ALTO_DESEMPENHO") || n == QLatin1String("PERMITE_ANTECIPAR_ADIANTAMENTO") ||
                          n == QLatin1String("ANTECIPACAO_PARCELA");
        // For VALOR_CONTRATO this gives NVL(:VALOR_CONTRATO, 0), and the UPDATE receives
        // VALOR_CONTRATO = NVL(:VALOR_CONTRATO, 0). For AGENCIA it gives just :AGENCIA.
        const QString v = zero ? QStringLiteral("NVL(:%1, 0)").arg(n) : QStringLiteral(":%1").arg(n);
        valores << v;
        atribuicoes << n + QStringLiteral(" = ") + v;
    }
    // Names and values were appended in the same pass, so the nth name meets the nth value in the
    // two joined lists.
    Upd_PagamentoFrete.insertSQL().setText(
        QStringLiteral("INSERT INTO ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, %1) "
                       "VALUES (:ID_ROMANEIO_PAGAMENTO_FRETE, :SEQUENCIAL_ROMANEIO, %2)")
            .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    Upd_PagamentoFrete.modifySQL().setText(QStringLiteral("UPDATE ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE SET %1 "
                                                          " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE")
                                               .arg(atribuicoes.join(QStringLiteral(", "))));
    Upd_PagamentoFrete.deleteSQL().setText(QStringLiteral(
        "DELETE FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE"));
    Q_PagamentoFrete.setUpdateObject(&Upd_PagamentoFrete);
    // Starts a payment with its key, its load and zeros where the SELECT would show zeros, so a
    // new row looks the same before and after it is read back. Payer, payment type and total
    // freight get no default here.
    Q_PagamentoFrete.onNewRecord = [this](db::DataSet& d) {
        d.fieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").setValue(ProximoValorSequence(QStringLiteral("ZELTA_FIS.SQ_ROMANEIO_PAGAMENTO_FRETE")));
        d.fieldByName("SEQUENCIAL_ROMANEIO").setValue(romaneio());
        for (const char* c : {"VALOR_CONTRATO", "VALOR_ADIANTAMENTO", "TRANSPORTE_ALTO_DESEMPENHO", "PERMITE_ANTECIPAR_ADIANTAMENTO"})
            d.fieldByName(c).setValue(0);
        d.fieldByName("ANTECIPACAO_PARCELA").setValue(QStringLiteral("0"));
    };
    // Copies the row into a plain struct so that the rules in ValidaPagamentoFrete need no
    // dataset. The values are passed as stored, nulls included, and a field not copied here, such
    // as DIGITO_AGENCIA, is not seen by the rules.
    Q_PagamentoFrete.beforePost = [](db::DataSet& d) {
        PagamentoFrete p;
        p.responsavel = d.fieldByName("ID_RESPONSAVEL_PAGAMENTO").value();
        p.tipoPagamento = d.fieldByName("TIPO_PAGAMENTO").value();
        p.valorTotalFrete = d.fieldByName("VALOR_TOTAL_FRETE").value();
        p.cnpjEpef = d.fieldByName("CNPJ_EPEF").value();
        p.codigoBanco = d.fieldByName("CODIGO_BANCO").value();
        p.agencia = d.fieldByName("AGENCIA").value();
        p.chavePix = d.fieldByName("CHAVE_PIX").value();
        p.valorContrato = d.fieldByName("VALOR_CONTRATO").value();
        // CNPJValido is handed over as an argument, so the rule function does not depend on this
        // form for the CNPJ test.
        const QString recusa = ValidaPagamentoFrete(p, &CNPJValido);
        if (recusa.isEmpty()) return;
        ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
        throw Abort();
    };
    // Runs after every open, so the display settings and button states are applied again on each
    // refresh. MASK_CNPJ must already be loaded by then, and an empty one leaves the field without
    // an edit mask from here.
    Q_PagamentoFrete.afterOpen = [this](db::DataSet& d) {
        ui::setValueKinds(d, {{"VALOR_TOTAL_FRETE", ui::ValueKind::Money},
                              {"VALOR_CONTRATO", ui::ValueKind::Money},
                              {"VALOR_ADIANTAMENTO", ui::ValueKind::Money}});
        if (!MASK_CNPJ.isEmpty()) d.fieldByName("CNPJ_EPEF").setEditMask(MASK_CNPJ);
        MostraCNPJFormatado(d.fieldByName("CNPJ_EPEF"));
        // Modifica and Exclui need a row to act on. Their click handlers test isEnabled, so
        // switching them off here also stops a double click on an empty list.
        B_ModPagFrete->setEnabled(!d.isEmpty());
        B_ExcluiPagFrete->setEnabled(!d.isEmpty());
    };
    // Sets up formats only. The voucher buttons are not switched here; their handlers check for an
    // empty list themselves.
    Q_CteValePedagio.afterOpen = [this](db::DataSet& d) {
        ui::setValueKind(d.fieldByName("VALOR"), ui::ValueKind::Money);
        for (const char* c : {"FORNECEDOR_CNPJ", "RESPONSAVEL_CNPJ"}) {
            MostraCNPJFormatado(d.fieldByName(c));
            if (!MASK_CNPJ.isEmpty()) d.fieldByName(c).setEditMask(MASK_CNPJ);
        }
    };
    DS_PagamentoFrete.setDataSet(&Q_PagamentoFrete);
    DS_CteValePedagio.setDataSet(&Q_CteValePedagio);

    gridPagamentoFrete->setDataSource(&DS_PagamentoFrete);
    gridPagamentoFrete->addColumn(QStringLiteral("colResponsavel"), QStringLiteral("FANTASIA"), QStringLiteral("Responsável Pagamento"), 220);
    gridPagamentoFrete->addColumn(QStringLiteral("colTipoPagamento"), QStringLiteral("DESC_PAGAMENTO"), QStringLiteral("Tipo Pagamento"), 140);
    gridPagamentoFrete->addColumn(QStringLiteral("colValorFrete"), QStringLiteral("VALOR_TOTAL_FRETE"), QStringLiteral("Valor Frete"), 110);
    gridValePedagio->setDataSource(&DS_CteValePedagio);
    gridValePedagio->addColumn(QStringLiteral("colFornecedor"), QStringLiteral("FORNECEDOR_CNPJ"), QStringLiteral("CNPJ Fornecedor"), 130);
    gridValePedagio->addColumn(QStringLiteral("colComprovante"), QStringLiteral("NUM_COMPROVANTE"), QStringLiteral("Número Comprovante"), 130);
    gridValePedagio->addColumn(QStringLiteral("colResponsavel"), QStringLiteral("RESPONSAVEL_CNPJ"),
                               QStringLiteral("CNPJ Responsável pelo Pagamento"), 190);
    // The column's footer adds up the vouchers listed and uses the money mask, so the total reads
    // like the cells above it.
    gridValePedagio->addColumn(QStringLiteral("colValor"), QStringLiteral("VALOR"), QStringLiteral("Valor Vale Pedágio"), 120)
        ->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    gridValePedagio->setFooterVisible(true);

    ui::bindClick(B_AddPagFrete, this, &TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick);
    ui::bindClick(B_ModPagFrete, this, &TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick);
    ui::bindClick(B_ExcluiPagFrete, this, &TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick);
    ui::bindClick(btnInserirValePedagio, this, &TF_Faturamento_Detalhe_Romaneio::btnInserirValePedagioClick);
    ui::bindClick(btnAlterarValePedagio, this, &TF_Faturamento_Detalhe_Romaneio::btnAlterarValePedagioClick);
    ui::bindClick(btnExcluirValePedagio, this, &TF_Faturamento_Detalhe_Romaneio::btnExcluirValePedagioClick);
    // A double click bypasses the button, so it calls the same handler, which repeats the enabled
    // and empty checks.
    gridPagamentoFrete->onDblClick = [this](QObject*) { B_ModPagFreteClick(); };
    gridValePedagio->onDblClick = [this](QObject*) { btnAlterarValePedagioClick(); };
}

// Reads both lists again for the current load; the click handlers here end with it. The mask is
// loaded first because the afterOpen handlers use it while the queries open.
void TF_Faturamento_Detalhe_Romaneio::AbrePagamentoFrete() {
    MASK_CNPJ = LeConfiguracao(QStringLiteral("MASCARA_CNPJ")).toString();
    for (db::Query* q : {&Q_PagamentoFrete, &Q_CteValePedagio}) {
        // Closing first makes the open run the SQL again with the present value of romaneio(),
        // rather than keep the rows of an earlier load.
        q->close();
        q->open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
    }
}

void TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick() {
    if (!B_AddPagFrete->isEnabled()) return;
    // Comes before the dialog because the new payment takes romaneio() as its parent. If this call
    // throws, no dialog has been created and the lists stay as they were.
    GravaRomaneioSeEditando();
    auto* dialogo = new TF_Faturamento_Detalhe_RomaneioPagamentoFrete(this);
    // The guard runs on a normal return and also when NovoRegistro throws, so the dialog is
    // released and the lists are refreshed either way. The dialog goes first, since it works on
    // the query that AbrePagamentoFrete closes.
    const auto libera = qScopeGuard([this, dialogo] {
        dialogo->free();
        AbrePagamentoFrete();
    });
    dialogo->NovoRegistro(Q_PagamentoFrete);
}

void TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick() {
    // A double click can arrive with the list closed or empty, and AlteraRegistro needs a current
    // row.
    if (!B_ModPagFrete->isEnabled() || !Q_PagamentoFrete.active() || Q_PagamentoFrete.isEmpty()) return;
    auto* dialogo = new TF_Faturamento_Detalhe_RomaneioPagamentoFrete(this);
    const auto libera = qScopeGuard([this, dialogo] {
        dialogo->free();
        AbrePagamentoFrete();
    });
    dialogo->AlteraRegistro(Q_PagamentoFrete);
}

void TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick() {
    if (!B_ExcluiPagFrete->isEnabled() || !Q_PagamentoFrete.active() || Q_PagamentoFrete.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // Set up only after the user confirms, so answering no leaves the list and its current row
    // alone. After that the list is read again even if the deletion throws.
    const auto reabre = qScopeGuard([this] { AbrePagamentoFrete(); });
    // Deletion goes through ExcluiPagamentoFrete and not through the dataset. The key and both
    // amounts are taken from the current row before the guard reopens the query, and the amounts
    // are read as decimals to avoid binary rounding.
    ExcluiPagamentoFrete(Q_PagamentoFrete.fieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").asFloat(),
                         Q_PagamentoFrete.fieldByName("VALOR_CONTRATO").asDecimal(),
                         Q_PagamentoFrete.fieldByName("VALOR_ADIANTAMENTO").asDecimal());
}

void TF_Faturamento_Detalhe_Romaneio::btnInserirValePedagioClick() {
    if (!btnInserirValePedagio->isEnabled()) return;
    // As with a new freight payment, this precedes the dialog because the voucher row is filled
    // with romaneio() when it starts.
    GravaRomaneioSeEditando();
    auto* dialogo = new TF_Faturamento_Detalhe_RomaneioValePedagio(this);
    const auto libera = qScopeGuard([this, dialogo] {
        dialogo->free();
        AbrePagamentoFrete();
    });
    dialogo->NovoRegistro(Q_CteValePedagio);
}

void TF_Faturamento_Detalhe_Romaneio::btnAlterarValePedagioClick() {
    // Here the empty check does the real work, as afterOpen leaves this button's state alone.
    if (!btnAlterarValePedagio->isEnabled() || !Q_CteValePedagio.active() || Q_CteValePedagio.isEmpty()) return;
    auto* dialogo = new TF_Faturamento_Detalhe_RomaneioValePedagio(this);
    const auto libera = qScopeGuard([this, dialogo] {
        dialogo->free();
        AbrePagamentoFrete();
    });
    dialogo->AlteraRegistro(Q_CteValePedagio);
}

void TF_Faturamento_Detalhe_Romaneio::btnExcluirValePedagioClick() {
    if (!btnExcluirValePedagio->isEnabled() || !Q_CteValePedagio.active() || Q_CteValePedagio.isEmpty()) return;
    auto* dialogo = new TF_Faturamento_Detalhe_RomaneioValePedagio(this);
    const auto libera = qScopeGuard([this, dialogo] {
        dialogo->free();
        AbrePagamentoFrete();
    });
    // Unlike the freight payment, a voucher is deleted through its dialog class, and this handler
    // asks no question of its own. The guard above still frees the dialog and refreshes both lists
    // afterwards.
    dialogo->ExcluiRegistro(Q_CteValePedagio, true, 0);
}

} // namespace zelta
