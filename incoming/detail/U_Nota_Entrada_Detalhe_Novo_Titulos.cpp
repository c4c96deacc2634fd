// Financial tab of the incoming note: adding its payable titles (the
// carrier's instalments in one transaction), with the refusals that keep the
// titles within what the note owes.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/detail/RateioNotaEntrada.h"

#include "frame/ChamadorNotaEntrada.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RegrasFinanceirasNota.h"
#include "incoming/detail/TitulosPagarNota.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/U_TituloPagarNotaEntrada.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <QScopeGuard>

namespace zelta {

namespace {

// Decodes as UTF-8 because the captions and messages hold accented letters: the í of "Título" is
// two bytes, which a Latin-1 conversion would turn into two wrong characters.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// Turns the variant a scalar query returns into a Decimal, so that sums and comparisons of money
// in this code are done on decimals and not on doubles.
core::Decimal decimal(const QVariant& v) { return core::Decimal::fromVariant(v); }

// Runs one statement that returns no rows on the DataBaseName() database. The values go in as bind
// parameters and are not written into the SQL text.
void executa(const QString& sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    // A parameter that occurs several times in the text is bound once by its name, as :NOTA is in
    // the insert of VinculaCompensacao.
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// The receivables compensated against the note's payables, once each. What a
// settlement of the compensation received counts as compensated.
constexpr const char* kTitulosCompensados =
    R"(SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO,
       T.DATA_VENCIMENTO, T.VALOR, T.MORA_DIARIA, T.MULTA, I.CIFRA,
       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) VALOR_ABERTO,
       NVL((SELECT SUM(DISTINCT RF.VALOR_LIQUIDO)
              FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO NL, ZELTA_FIN.RECEBIMENTO_FATURA RF
             WHERE NL.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
               AND NL.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
               AND RF.ID_TRANSACAO_LIQUIDACAO = NL.ID_TRANSACAO_LIQUIDACAO
               AND RF.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) VALOR_COMPENSADO
  FROM ZELTA_FIN.TITULO_RECEBER T
  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
 WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NC.SEQUENCIAL_TITULO_RECEBER FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO NC
                                        WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)
 ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER)";

// This window as the payables windows read it while they complete its titles.
class ChamadorDetalheNovo : public ChamadorNotaEntrada {
public:
    // Keeps a plain pointer to the window and does not own it. The window holds this object in
    // chamador_, so the pointer stays valid for as long as the adapter lives.
    explicit ChamadorDetalheNovo(TF_Nota_Entrada_Detalhe_Novo* janela) : janela_(janela) {}
    // Read from the window at the moment of the call, so a payables window gets the value the
    // click handler has just set: "Adiciona" when adding, "Modifica" when changing.
    QString flag() const override { return janela_->flag; }
    QString InsereDataVencimentoTitulo() const override { return janela_->InsereDataVencimentoTitulo; }
    // Hands out a reference to the window's own dataset, not a copy. What a payables window
    // changes in it is changed in the note being edited here.
    db::DataSet& RegistroNota() override { return janela_->RegistroNota(); }

private:
    TF_Nota_Entrada_Detalhe_Novo* janela_;
};

} // namespace

// Builds the page in code and fixes its default state: titles group directly on the page,
// compensation tabs hidden. ConfiguraAbaTitulosReceber later moves the group between the page and
// its sub-tab, so it relies on the layouts and widgets made here. No query is opened in this
// method; it sets SQL texts, data sources and click handlers.
void TF_Nota_Entrada_Detalhe_Novo::criaAbaFinanceiro() {
    // The adapter must exist before the registration on the next line, which receives only a raw
    // pointer to it. Ownership stays with chamador_.
    chamador_ = std::make_unique<ChamadorDetalheNovo>(this);
    RegistraNotaEntradaDetalhe(FamiliaNotaEntrada::Atual, this, chamador_.get());
    // The text is set once here. GeraTitulos, the change handler and the delete handler each open
    // the query again with the category and supplier that apply to them.
    Q_VerificaTransportadora.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlVerificaTransportadora));
    // The distribution beside the titles, so that the page is no taller than the others.
    auto* pagina = new QHBoxLayout(TabSheetCusto);
    GroupBoxTitulos = new QGroupBox(S(" Titulos a Pagar "), TabSheetCusto);
    GroupBoxTitulos->setObjectName(S("GroupBoxTitulos"));
    auto* linha = new QHBoxLayout(GroupBoxTitulos);
    view_Titulo_Pagar = new ui::DataGrid(S("view_Titulo_Pagar"), GroupBoxTitulos);
    view_Titulo_Pagar->setReadOnly(true);
    view_Titulo_Pagar->setDataSource(&DS_Titulo_Pagar);
    // Each column is named after the grid and its field.
    static const ui::ColumnSpec colunasPagar[] = {{nullptr, "DATA_VENCIMENTO", "Vencimento", 90},
                                                  {nullptr, "NUMERO_TITULO", "Título", 110},
                                                  {nullptr, "CIFRA", "Moeda", 60},
                                                  {nullptr, "MORA_DIARIA", "Mora Diária", 90},
                                                  {nullptr, "MULTA", "Multa", 80},
                                                  {nullptr, "VALOR_TITULO", "Valor", 110}};
    view_Titulo_Pagar->addColumns(colunasPagar, view_Titulo_Pagar->objectName());
    // The sum in the footer is added only if the column is found. VALOR_TITULO must therefore keep
    // the same name here and in the column list, or the total disappears without an error.
    if (ui::GridColumn* valor = view_Titulo_Pagar->columnByField(S("VALOR_TITULO")))
        valor->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    view_Titulo_Pagar->setFooterVisible(true);
    linha->addWidget(view_Titulo_Pagar, 1);
    auto* botoes = new QVBoxLayout();
    b_add_vencimento = new ui::SpeedButton(S("b_add_vencimento"), S("Adiciona"), GroupBoxTitulos, S("Adiciona um novo registro"));
    b_modifica_vencimento = new ui::SpeedButton(S("b_modifica_vencimento"), S("Modifica"), GroupBoxTitulos, S("Edita o registro corrente"));
    b_exclui_vencimento = new ui::SpeedButton(S("b_exclui_vencimento"), S("Exclui"), GroupBoxTitulos, S("Exclui o registro corrente"));
    // The casts give the braced list a single element type. Without them the loop could not deduce
    // one from three SpeedButton pointers and still assign to QWidget*.
    for (QWidget* b : {static_cast<QWidget*>(b_add_vencimento), static_cast<QWidget*>(b_modifica_vencimento),
                       static_cast<QWidget*>(b_exclui_vencimento)})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    pagina->addWidget(GroupBoxTitulos, 1);

    // The payables and, with financial compensation, the receivables compensated against them.
    pgcTitulos = new ui::PageControl(S("pgcTitulos"), TabSheetCusto);
    tbsTituloPagar = pgcTitulos->addPage(S("tbsTituloPagar"), S(" Títulos a Pagar "));
    // The sub-tab gets an empty layout now because ConfiguraAbaTitulosReceber later adds the
    // titles group through tbsTituloPagar->layout(), which would otherwise be null.
    new QVBoxLayout(tbsTituloPagar);
    tbsTituloReceber = pgcTitulos->addPage(S("tbsTituloReceber"), S(" Título a Receber Compensados "));
    Q_Titulo_Compensacao.sql().setText(QString::fromUtf8(kTitulosCompensados));
    // Read only: the update object has no statements.
    Q_Titulo_Compensacao.setCachedUpdates(true);
    Q_Titulo_Compensacao.setUpdateObject(&Up_Titulo_Compensacao);
    // The query is opened much later, by AbreTitulosCompensados, and again after each refresh.
    // Setting the value kinds in this hook applies them to the fields of every such open.
    Q_Titulo_Compensacao.afterOpen = [](db::DataSet& q) {
        ui::setValueKinds(q, {{"VALOR", ui::ValueKind::Money},
                              {"VALOR_ABERTO", ui::ValueKind::Money},
                              {"MULTA", ui::ValueKind::Money},
                              {"MORA_DIARIA", ui::ValueKind::UnitPrice},
                              {"VALOR_COMPENSADO", ui::ValueKind::Money}});
    };
    auto* receber = new QVBoxLayout(tbsTituloReceber);
    grd_TitulosCompensados = new ui::DataGrid(S("grd_TitulosCompensados"), tbsTituloReceber);
    grd_TitulosCompensados->setReadOnly(true);
    grd_TitulosCompensados->setDataSource(&DS_Titulo_Compensacao);
    static const ui::ColumnSpec colunasCompensados[] = {{nullptr, "DATA_VENCIMENTO", "Vencimento", 90},
                                                        {nullptr, "SEQUENCIAL_TITULO_RECEBER", "Chave", 80},
                                                        {nullptr, "NUMERO_TITULO", "Título", 110},
                                                        {nullptr, "CIFRA", "Moeda", 60},
                                                        {nullptr, "MORA_DIARIA", "Mora Diária", 90},
                                                        {nullptr, "MULTA", "Multa", 80},
                                                        {nullptr, "VALOR", "Valor", 110},
                                                        {nullptr, "VALOR_ABERTO", "Valor Aberto", 110},
                                                        {nullptr, "VALOR_COMPENSADO", "Valor Compensado", 120}};
    grd_TitulosCompensados->addColumns(colunasCompensados, grd_TitulosCompensados->objectName());
    // The result of columnByField is used without a test, so these three fields must stay in
    // colunasCompensados above. Renaming or removing one there means changing this list too.
    for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_COMPENSADO"})
        grd_TitulosCompensados->columnByField(QString::fromLatin1(c))
            ->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    grd_TitulosCompensados->setFooterVisible(true);
    receber->addWidget(grd_TitulosCompensados, 1);
    pagina->addWidget(pgcTitulos, 1);
    // Hidden until ConfiguraAbaTitulosReceber finds that the company of the note uses
    // compensation.
    pgcTitulos->setVisible(false);
    ui::bindClick(b_add_vencimento, this, &TF_Nota_Entrada_Detalhe_Novo::b_add_vencimentoClick);
    ui::bindClick(b_modifica_vencimento, this, &TF_Nota_Entrada_Detalhe_Novo::b_modifica_vencimentoClick);
    ui::bindClick(b_exclui_vencimento, this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick);
}

// Reads the setting of the given company; the value 1 means yes. A null setting becomes 0 through
// the NVL and counts as no.
bool TF_Nota_Entrada_Detalhe_Novo::UtilizaCompensacao(const QVariant& empresa) {
    return db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(UTILIZA_COMPENSACAO_FINANCEIRA, 0) FROM ZELTA_FIN.PARAMETROS "
                               "WHERE CODIGO_EMPRESA = :EMPRESA"),
                             {{S("EMPRESA"), empresa}}, 0)
               .toInt() == 1;
}

// Shows the compensation tabs when the company uses compensation and the note is not a return
// (DEVOLUCAO is 0). The one titles group is moved between two parents and not duplicated, so its
// grid, buttons and handlers stay the same in both arrangements. It may be called repeatedly: the
// parent tests skip a move that has already been made.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraAbaTitulosReceber() {
    const db::Query& n = nota();
    const bool visivel = UtilizaCompensacao(n.fieldByName(S("CODIGO_EMPRESA")).value()) &&
                         n.fieldByName(S("DEVOLUCAO")).asInteger() == 0;
    tbsTituloReceber->setTabVisible(visivel);
    pgcTitulos->setVisible(visivel);
    // The cast holds because criaAbaFinanceiro installed a QHBoxLayout on this page. Another kind
    // of layout there would break the insertWidget call below.
    auto* pagina = static_cast<QBoxLayout*>(TabSheetCusto->layout());
    if (visivel) {
        // The payables go on their own sub-tab, whose caption names them.
        GroupBoxTitulos->setTitle(QString());
        // Adding the group to the other layout also changes its parent widget, and that is what
        // this test and the one in the other branch look at.
        if (GroupBoxTitulos->parentWidget() != tbsTituloPagar) tbsTituloPagar->layout()->addWidget(GroupBoxTitulos);
        pgcTitulos->setActivePage(tbsTituloPagar);
        AbreTitulosCompensados();
    } else {
        GroupBoxTitulos->setTitle(S(" Titulos a Pagar "));
        // When GrCusto exists it keeps position 0 and the titles go to position 1; without it they
        // come first. The stretch of 1 matches the one given when the page was built.
        if (GroupBoxTitulos->parentWidget() != TabSheetCusto) pagina->insertWidget(GrCusto ? 1 : 0, GroupBoxTitulos, 1);
        // Closed so that the hidden tab does not keep the receivables of a note shown earlier.
        Q_Titulo_Compensacao.close();
    }
}

// Opens the query for the current note, and serves as a refresh when it is already open. The one
// parameter feeds both places where the SQL names :SEQUENCIAL_NOTA_ENTRADA.
void TF_Nota_Entrada_Detalhe_Novo::AbreTitulosCompensados() {
    Q_Titulo_Compensacao.open(
        {{S("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}});
}

// Refreshes the compensated receivables after a title was changed or removed. With the tab hidden
// it does nothing, so the query stays closed as ConfiguraAbaTitulosReceber left it.
void TF_Nota_Entrada_Detalhe_Novo::ReabreTitulosCompensados() {
    if (tbsTituloReceber->tabVisible()) AbreTitulosCompensados();
}

// Works out how much of the note is still without a title, or shows the reason and returns false.
// With a total of 100.00 and 60.00 in titles, restante becomes 40.00. With 100.00 in titles the
// third refusal applies, with 120.00 the second, and with neither total nor titles the first.
// Callers must use restante only after a true result, as two of the refusals return before it is
// set.
bool TF_Nota_Entrada_Detalhe_Novo::RestanteTitulos(core::Decimal& restante) {
    const db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    core::Decimal total = n.fieldByName(S("VALOR_TOTAL")).asDecimal();
    // A note for ICMS transfer may have a total of zero, so its transfer value is used instead.
    // b_add_vencimentoClick makes the same substitution before linking advances; the two must
    // agree, or advances and titles would be measured against different totals.
    if (total == 0 && NFE_transferenciaICMS == 1) total = ValorNotaTransferenciaICMS(chave.toDouble());
    const core::Decimal vinculado = detalhe_entrada::ValorTitulosDaNota(chave, DataBaseName());
    if (vinculado == 0 && total == 0) {
        ui::Dialogs::messageDlg(S("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"), ui::mtWarning,
                                ui::mbOK);
        return false;
    }
    // Cents against cents: the titles may add up to the total exactly.
    if (ArredondaCentavosPar(vinculado) > ArredondaCentavosPar(total)) {
        ui::Dialogs::messageDlg(S("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    // The difference keeps its full precision. Only the comparisons are made on rounded cents.
    restante = total - vinculado;
    // A total equal to the titles passes the previous test, which refuses only an excess, so it
    // has to be caught here. The second condition limits this message to notes that do have
    // titles.
    if (ArredondaCentavosPar(restante) <= 0 && ArredondaCentavosPar(vinculado) > 0) {
        ui::Dialogs::messageDlg(
            S("Atenção! Não é possível adicionar título, pois os títulos da nota já somam o valor total da nota!"),
            ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

core::Decimal TF_Nota_Entrada_Detalhe_Novo::TotalImpostosRetidos(double chave) {
    return detalhe_entrada::ImpostosRetidosNota(chave, DataBaseName());
}

// Creates one payable for each row of Q_VerificaTransportadora, which GeraTitulos must have opened
// with at least one row. Keys, title numbers, inserts, cost records and the final check all come
// before a single commit. Returns the key of the last instalment, which b_add_vencimentoClick
// passes on to VinculaCompensacao.
double TF_Nota_Entrada_Detalhe_Novo::GeraParcelasTransportadora(const core::Decimal& restante,
                                                                const core::Decimal& retido, const QVariant& fornecedor,
                                                                const QVariant& empresaLocal) {
    const db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    const QVariant empresa = n.fieldByName(S("CODIGO_EMPRESA")).value();
    // Counts the link between the species of the note's category and the database user. Unlike
    // GeraTituloPelaJanela, this path has no default species of the company to fall back on.
    const bool permitida = db::Query::scalar(S(R"(SELECT /*PRG #1754*/ COUNT(*)
  FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CN, ZELTA_FIN.ESPECIE_TITULO_USUARIO E
 WHERE CN.SEQUENCIAL_ESPECIE_TITULO = E.ID_ESPECIE_TITULO AND E.USUARIO = UPPER(TRIM(USER))
   AND CN.CODIGO_CATEGORIA = :CATEGORIA)"),
                                             {{S("CATEGORIA"), n.fieldByName(S("SEQUENCIAL_CATEGORIA_ENTRADA")).value()}}, 0)
                               .toInt() > 0;
    if (!permitida) {
        ui::Dialogs::messageDlg(S("Espécie de Título não permitida para o usuário! Por favor, verifique!"), ui::mtWarning, ui::mbOK);
        // The code after this relies on abort() not returning. The transaction has not been
        // started yet, so there are no instalments to undo.
        zelta::abort();
    }
    // The percentages are collected in a first pass because the split needs them all at once. With
    // 470.00 owed and 50, 30 and 20 percent, the instalments are 235.00, 141.00 and 94.00.
    QList<core::Decimal> percentuais;
    for (Q_VerificaTransportadora.first(); !Q_VerificaTransportadora.eof(); Q_VerificaTransportadora.next())
        percentuais.append(Q_VerificaTransportadora.fieldByName(S("PERCENTUAL")).asDecimal());
    // What is owed (remainder less the retained taxes) is split once, so the instalments add up to it.
    const QList<core::Decimal> parcelas = DivideParcelas(restante, retido, percentuais);
    const QVariant complemento = db::Query::scalar(
        S("Select /*PRG #1754*/ COMPLEMENTO_TITULO FROM ZELTA_MAT.PARAMETRO_MATERIAIS where CODIGO_EMPRESA = :EMPRESA"),
        {{S("EMPRESA"), empresa}});
    // Serves both as the entry date of each title and as the base from which the due dates are
    // counted.
    const QDate entrada = n.fieldByName(S("DATA_ENTRADA")).asDateTime().date();

    db::Transaction transacao(*db::Database::find(DataBaseName()));
    double ultimo = 0;
    int i = 0;
    // Second pass over the same rows in the same order as the percentages, so that index i gives
    // each row its own share. Sorting or filtering between the two passes would pair amounts with
    // the wrong due dates.
    for (Q_VerificaTransportadora.first(); !Q_VerificaTransportadora.eof(); Q_VerificaTransportadora.next(), ++i) {
        const db::Query& p = Q_VerificaTransportadora;
        // The key is drawn before the insert because the cost record and the return value need it
        // as well.
        const double titulo = ProximoValorSequence(S("ZELTA_FIN.SQ_TITULO_PAGAR"));
        db::Query numero(DataBaseName());
        numero.sql().setText(S("BEGIN ZELTA_FIN.COMPLEMENTO_TITULO(:P_SEQUENCIAL_NOTA_ENTRADA, :P_COMPLEMENTO_TITULO, "
                               ":P_NUMERO_COMPLEMENTO, :P_COMPLEMENTO_TITULO_NUMERO); END;"));
        numero.paramByName(S("P_SEQUENCIAL_NOTA_ENTRADA")).setValue(chave);
        numero.paramByName(S("P_COMPLEMENTO_TITULO")).setValue(complemento);
        numero.paramByName(S("P_NUMERO_COMPLEMENTO")).setValue(n.fieldByName(S("NUMERO_COMPLEMENTO")).value());
        // The direction has to be set before the procedure runs. The title number is then read
        // from this parameter after execSql.
        numero.paramByName(S("P_COMPLEMENTO_TITULO_NUMERO")).setDirection(db::ParamDirection::Out);
        numero.execSql();
        // Calendar days from the entry date: entry on 10 March with 30 days gives 9 April.
        const QDate vencimento = entrada.addDays(p.fieldByName(S("DIAS_VENCIMENTO")).asInteger());
        InsereTituloPagarNotaEntrada({titulo, fornecedor, numero.paramByName(S("P_COMPLEMENTO_TITULO_NUMERO")).value(),
                                      empresa, chave, empresaLocal, entrada, vencimento, parcelas.value(i)});
        // Only the first of several instalments is approved at once.
        GeraCustoTituloPagarNotaEntrada(
            chave, titulo,
            p.fieldByName(S("CRITERIO_APROVACAO_PARCELAS")).asString() == QLatin1String("S") &&
                p.fieldByName(S("NUMERO")).asInteger() == 1 && p.fieldByName(S("ULTIMA_PARCELA")).asInteger() > 1);
        ultimo = titulo;
    }
    // The remainder was read before the questions: another clerk may have stored titles since.
    detalhe_entrada::RecusaTitulosAcimaDaNota(chave, DataBaseName());
    // Reached only when every instalment was stored and the check above let the sum pass. An
    // exception before this line skips the commit for all instalments together.
    transacao.commit();
    // Read again after the commit, with the cursor on the last row so that the grid ends on the
    // titles just added.
    Q_Titulo_Pagar.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    Q_Titulo_Pagar.last();
    return ultimo;
}

// Runs the whole addition in a fixed order: checks, storing the note, linking advances, computing
// the remainder, offering compensation, generating titles, and lastly linking the compensation to
// a payable. Each step reads what the earlier ones left in the database, so the order cannot be
// changed freely.
void TF_Nota_Entrada_Detalhe_Novo::b_add_vencimentoClick(QObject*) {
    if (!b_add_vencimento->isEnabled()) return;
    verificaDivergenciaRateioItem();
    db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // A refusal here ends the click before Grava is called for the note.
    if (!Valida_GeracaoTitPagar_ImpostosRetidos(chave.toDouble())) return;
    flag = S("Adiciona");
    // Grava is called with the note in edit state, and the note is put back into that state
    // afterwards. Its total is read only after that, so the advances and titles work from the note
    // as stored.
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    Grava();
    n.edit();

    core::Decimal total = n.fieldByName(S("VALOR_TOTAL")).asDecimal();
    if (total == 0 && NFE_transferenciaICMS == 1) total = ValorNotaTransferenciaICMS(chave.toDouble());
    // Advances come before the remainder, so that RestanteTitulos reads the sum of the titles only
    // after any linking has been done.
    VinculaAdiantamentos(total);

    core::Decimal restante;
    if (!RestanteTitulos(restante)) return;
    const bool compensa = UtilizaCompensacao(EmpresaAtual());
    // Asked before any title is generated, so the compensation chosen has no new payable yet. The
    // answer is kept and used by VinculaCompensacao once the title's key is known. A return note
    // is not asked at all.
    const bool inseriuCompensacao = n.fieldByName(S("DEVOLUCAO")).asInteger() == 0 && OfereceCompensacao(compensa);
    const core::Decimal retido = TotalImpostosRetidos(chave.toDouble());
    double gerado = 0;
    // Titles are generated only for what exceeds the retained taxes. With 500.00 remaining and
    // 30.00 retained, 470.00 goes into titles; with 500.00 retained nothing is generated and
    // gerado stays 0.
    if (ArredondaCentavosPar(restante) > ArredondaCentavosPar(retido)) gerado = GeraTitulos(restante, retido);
    if (compensa) {
        // A gerado of 0 is a valid argument: it makes VinculaCompensacao take the title the grid
        // is on.
        VinculaCompensacao(gerado, inseriuCompensacao);
        AbreTitulosCompensados();
    }
    // Opened whether or not a title was generated, since the advances step may have changed the
    // note's titles as well.
    Q_Titulo_Pagar.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    nao_gravou_detalhe = false;
    habilitaDesabilitaCampos();
}

// Asks whether to use the partner's open receivables and lets the user pick them. True means the
// dialog reports that it inserted compensation. False covers every other outcome: compensation not
// in use, nothing open, the answer No, an empty list, or a dialog closed without inserting.
bool TF_Nota_Entrada_Detalhe_Novo::OfereceCompensacao(bool compensa) {
    const db::Query& n = nota();
    // Placed before the first return so that it runs even when the company does not use
    // compensation.
    LimpaClausulaIn(3);
    if (!compensa) return false;
    const QVariant parceiro = n.fieldByName(S("CODIGO_CLIENTE_FORNECEDOR")).value();
    // Adds up the positive open amounts of the partner's unsettled receivables as of today. The
    // filter V > 0 keeps a negative balance from cancelling a real one: 100.00 and -100.00 give
    // 100.00, not 0.
    const core::Decimal aberto = decimal(db::Query::scalar(S(R"(SELECT /*PRG #1754*/ NVL(SUM(V), 0) FROM (
SELECT ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) V
  FROM ZELTA_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = :CLIENTE AND T.DATA_BAIXA IS NULL) WHERE V > 0)"),
                                                           {{S("CLIENTE"), parceiro}}, 0));
    if (aberto <= 0) return false;
    if (ui::Dialogs::messageDlg(S("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return false;
    TF_Nota_Entrada_Detalhe_Titulos_Compensacao dialogo(this);
    dialogo.setCaption(S("Adicionar Títulos a Receber"));
    dialogo.vSequencialNotaEntrada = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).asFloat();
    dialogo.Abre(parceiro, n.fieldByName(S("CODIGO_EMPRESA")).value(), n.fieldByName(S("CODIGO_INDICE")).value());
    // The sum above looked only at the partner, while Abre also receives the note's company and
    // currency index. The list may therefore be empty although the sum was positive, and then no
    // dialog is shown.
    if (dialogo.Q_Titulo_Compensacao.isEmpty()) return false;
    dialogo.showModal();
    return dialogo.InseriuCompensacao;
}

// Ties the note's compensated receivables to one payable: the title just generated or, failing
// that, the current one in the grid. If the user inserted compensation in this click, those rows
// are linked; otherwise the receivables already compensated on the note are repeated for this
// payable.
void TF_Nota_Entrada_Detalhe_Novo::VinculaCompensacao(double titulo, bool inseriuCompensacao) {
    const QVariant chave = nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // Keys are positive, so 0 stands for no title generated and becomes a null variant.
    QVariant pagar = titulo > 0 ? QVariant(titulo) : QVariant();
    // Nothing generated (the remainder was covered): the title chosen in the grid.
    if (pagar.isNull()) {
        if (!Q_Titulo_Pagar.active()) Q_Titulo_Pagar.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        // Without any payable there is nothing to tie the receivables to, so the method ends
        // quietly.
        if (Q_Titulo_Pagar.isEmpty()) return;
        pagar = Q_Titulo_Pagar.fieldByName(S("SEQUENCIAL_TITULO_PAGAR")).value();
    }
    if (inseriuCompensacao) {
        LigaCompensacaoAoTituloPagar(DataBaseName(), chave, pagar);
        return;
    }
    // Keeps a second click from repeating the same rows for a payable that already has them.
    const bool ligado = db::Query::scalar(S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO "
                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                                          {{S("NOTA"), chave}, {S("TITULO"), pagar}}, 0)
                            .toInt() > 0;
    // Example: receivables 10 and 11 are tied to payable 5, and payable 6 is new. The insert adds
    // 10 with 6 and 11 with 6, and DISTINCT keeps it to one row per receivable. On the next call
    // the count for payable 6 is 2 and nothing is added. A note without compensation rows selects
    // nothing, so nothing is inserted.
    if (!ligado)
        executa(S("INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA, "
                  "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR) "
                  "SELECT DISTINCT NULL, :NOTA, SEQUENCIAL_TITULO_RECEBER, :TITULO FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO "
                  "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                {{S("NOTA"), chave}, {S("TITULO"), pagar}});
}

// Settles the paying company and the supplier, then chooses between the carrier's automatic
// instalments and a single title completed in a window. The caller must already have made sure
// that restante exceeds retido. The result is the key of a title, with 0 read by
// VinculaCompensacao as none.
double TF_Nota_Entrada_Detalhe_Novo::GeraTitulos(const core::Decimal& restante, const core::Decimal& retido) {
    const db::Query& n = nota();

    // Where the titles are paid: the company's setting, the user's, else the current company.
    QVariant empresaLocal = db::Query::scalar(
        S("SELECT /*PRG #1754*/ CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{S("EMPRESA"), EmpresaAtual()}});
    // The sources are tried in order, and the first that is not null wins. This one belongs to the
    // database user together with the note's company.
    if (empresaLocal.isNull())
        empresaLocal = db::Query::scalar(S("SELECT /*PRG #1754*/ CODIGO_EMPRESA_LOCAL FROM ZELTA_FIN.PARAMETRO_LOCAL_COBRANCA "
                                           "WHERE USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :EMPRESA"),
                                         {{S("EMPRESA"), n.fieldByName(S("CODIGO_EMPRESA")).value()}});
    if (empresaLocal.isNull()) empresaLocal = EmpresaAtual();

    // A note may carry a client instead of a supplier, with the supplier null or 0. The client's
    // code is then used as the supplier, but only if its entity has a relationship of type code 3.
    QVariant fornecedor = n.fieldByName(S("CODIGO_FORNECEDOR")).value();
    if (fornecedor.isNull() || fornecedor.toDouble() == 0) {
        const QVariant cliente = n.fieldByName(S("CODIGO_CLIENTE")).value();
        const bool ehFornecedor = db::Query::scalar(S(R"(SELECT /*PRG #1754*/ COUNT(*)
  FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.RELACIONAMENTO_ENTIDADE R, ZELTA_VEN.TIPO_ENTIDADE TE
 WHERE R.ID_ENTIDADE = C.ID_ENTIDADE AND TE.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE
   AND TE.CODIGO_TIPO_ENTIDADE = 3 AND C.CODIGO_CLIENTE = :CLIENTE)"),
                                                    {{S("CLIENTE"), cliente}}, 0)
                                      .toInt() > 0;
        if (!ehFornecedor) {
            ui::Dialogs::messageDlg(S("Atenção! Este cliente não é um fornecedor!"), ui::mtWarning, ui::mbOK);
            // The assignment below depends on abort() not returning; otherwise a client that is no
            // supplier would receive a payable.
            zelta::abort();
        }
        fornecedor = cliente;
    }

    // Left open and on its first row for GeraParcelasTransportadora, which walks the same dataset
    // instead of querying again.
    Q_VerificaTransportadora.open({{S("CATEGORIA"), n.fieldByName(S("SEQUENCIAL_CATEGORIA_ENTRADA")).value()},
                                   {S("CODIGO_FORNECEDOR"), fornecedor}});
    // The flag of the first row decides for the whole set. With no rows, or with the flag at 0,
    // the title is completed in the window.
    if (!Q_VerificaTransportadora.isEmpty() && Q_VerificaTransportadora.fieldByName(S("GERA_TITULO_FRETE_AUTO")).asInteger() != 0)
        return GeraParcelasTransportadora(restante, retido, fornecedor, empresaLocal);
    return GeraTituloPelaJanela(restante, retido, fornecedor, empresaLocal);
}

// Links supplier advances to the note up to its total, first automatically through the delivered
// purchase orders and then, if some of the total is still uncovered, by letting the user choose.
// With a total of 1000.00 and 1000.00 already paid it returns at once; with 400.00 paid it tries
// the orders and, if these bring it to 700.00, shows the dialog.
void TF_Nota_Entrada_Detalhe_Novo::VinculaAdiantamentos(const core::Decimal& total) {
    const db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // A function and not a value, because the sum has to be read from the database again after the
    // automatic linking.
    const auto vinculado = [&chave] {
        return decimal(
            db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(SUM(VALOR_PAGO), 0) FROM ZELTA_MAT.VENCIMENTOS_NOTA "
                                "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                              {{S("NOTA"), chave}}, 0));
    };
    // Also ends the method for a note with a total of zero, since 0 already covers 0.
    if (vinculado() >= total) return;
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento dialogo(this);
    // The dialog's query is loaded before anything is shown, because the automatic linking below
    // takes its advances from it.
    dialogo.Abre(n.fieldByName(S("CGC_FORNECEDOR")).value(), n.fieldByName(S("CODIGO_EMPRESA")).value());
    // An already open query is left as it is, with its rows and parameter; it is bound to this
    // note only when it has to be opened here.
    if (!Q_Ordem_Compra_Entregue.active()) {
        Q_Ordem_Compra_Entregue.paramByName(S("sequencial_nota_entrada")).setValue(chave);
        Q_Ordem_Compra_Entregue.open();
    }
    VinculaAdiantamentosOrdemCompra(Q_Ordem_Compra_Entregue, dialogo.Q_Titulo_Adiantamento, total, chave.toDouble());
    // The dialog appears only if part of the total is still uncovered and there are advances to
    // choose from.
    if (vinculado() < total && dialogo.Q_Titulo_Adiantamento.active() && !dialogo.Q_Titulo_Adiantamento.isEmpty()) dialogo.showModal();
}

// Collects what the payables window needs for one title: due date suggestion, contractual
// discount, commitment, currency and amount. It then hands everything over in one structure. The
// work that can refuse, the check of the species, comes first, so that the user is stopped before
// the window opens.
double TF_Nota_Entrada_Detalhe_Novo::GeraTituloPelaJanela(const core::Decimal& restante, const core::Decimal& retido,
                                                          const QVariant& fornecedor, const QVariant& empresaLocal) {
    const db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    const QVariant empresa = n.fieldByName(S("CODIGO_EMPRESA")).value();

    // The category's species when the user may use it, else the company's default one.
    QVariant especie = db::Query::scalar(S(R"(SELECT /*PRG #1754*/ CN.SEQUENCIAL_ESPECIE_TITULO
  FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CN, ZELTA_FIN.ESPECIE_TITULO_USUARIO E
 WHERE CN.SEQUENCIAL_ESPECIE_TITULO = E.ID_ESPECIE_TITULO AND E.USUARIO = UPPER(TRIM(USER))
   AND CN.CODIGO_CATEGORIA = :CATEGORIA)"),
                                         {{S("CATEGORIA"), n.fieldByName(S("SEQUENCIAL_CATEGORIA_ENTRADA")).value()}});
    if (especie.isNull())
        especie = db::Query::scalar(S(R"(SELECT /*PRG #1754*/ P.SEQUENCIAL_ESPECIE_DEFAULT
  FROM ZELTA_MAT.PARAMETRO_MATERIAIS P, ZELTA_FIN.ESPECIE_TITULO_USUARIO U
 WHERE U.ID_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_DEFAULT AND U.USUARIO = UPPER(TRIM(USER))
   AND P.CODIGO_EMPRESA = :EMPRESA)"),
                                    {{S("EMPRESA"), empresa}});
    // Both queries join the species granted to the database user, so null here means that neither
    // the category's species nor the company's default may be used.
    if (especie.isNull()) {
        ui::Dialogs::messageDlg(S("Espécie de Título não permitida para o usuário! Verifique!"), ui::mtError, ui::mbOK);
        zelta::abort();
    }

    // The due date the orders suggest: the return bulletin's sales orders, else the purchase orders.
    LimpaClausulaIn(70);
    // Stays empty when neither the bulletin nor the purchase orders provide orders to work from.
    QString sugestao;
    const QVariant boletim = n.fieldByName(S("ID_BOLETIM_OCORRENCIA_DEV")).value();
    db::Query pedidos(DataBaseName());
    // Opened only when the note has a return bulletin. The active() test below therefore separates
    // a note without a bulletin from one whose bulletin lists no orders, and both go on to the
    // purchase orders.
    if (!boletim.isNull())
        pedidos.open(S("SELECT /*PRG #1754*/ DISTINCT SEQUENCIAL_PEDIDO FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM "
                       "WHERE ID_BOLETIM_OCORRENCIA_DEV = :BO AND SEQUENCIAL_PEDIDO IS NOT NULL"),
                     {{S("BO"), boletim}});
    if (pedidos.active() && !pedidos.isEmpty()) {
        // SugereVencimento(false) works from the orders put into list 70 here, which was cleared
        // above so that those of an earlier note do not stay in it.
        for (pedidos.first(); !pedidos.eof(); pedidos.next()) InsereClausulaIn(70, pedidos.fieldByName(S("SEQUENCIAL_PEDIDO")).asFloat());
        sugestao = SugereVencimento(false);
    } else if (Q_Ordem_Compra_Entregue.active() && !Q_Ordem_Compra_Entregue.isEmpty()) {
        sugestao = SugereVencimento(true);
    }

    // The contractual discount of the return bulletin's orders, when the company grants it.
    core::Decimal taxaDesconto, valorDesconto;
    if (db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(GERA_DESC_TIT_ACORDO_COMERCIAL, 0) FROM ZELTA_VEN.PARAMETROS "
                            "WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{S("EMPRESA"), empresa}}, 0)
            .toInt() == 1) {
        // Takes the highest rate, not an average. The join is by order and not by item, so an item
        // that is not on the bulletin also counts if its order is.
        taxaDesconto = decimal(db::Query::scalar(S(R"(SELECT /*PRG #1754*/ MAX(NVL(IP.DESCONTO_CONTRATUAL, 0))
  FROM ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, ZELTA_VEN.BOLETIM_OCORRENCIA_DEV BO
 WHERE IP.SEQUENCIAL_PEDIDO = BI.SEQUENCIAL_PEDIDO AND BI.ID_BOLETIM_OCORRENCIA_DEV = BO.ID_BOLETIM_OCORRENCIA_DEV
   AND BO.ID_BOLETIM_OCORRENCIA_DEV = :BO)"),
                                                 {{S("BO"), boletim}}, 0));
        // The rate applies to the note's full total, not to the remainder. Ties go to the even
        // cent: at 2.5 percent, 1.00 gives 0.02 and 3.00 gives 0.08.
        valorDesconto = n.fieldByName(S("VALOR_TOTAL")).asDecimal().percent(taxaDesconto, 2, core::Rounding::HalfEven);
    }

    Q_Empenho.close();
    // A supplier typed in the edit box takes precedence over the one found by GeraTitulos. The
    // query is closed first so that it is opened again with the new parameter.
    Q_Empenho.paramByName(S("CODIGO_FORNECEDOR")).setValue(DBEdit1->text().trimmed().isEmpty() ? fornecedor : QVariant(DBEdit1->text().trimmed()));
    Q_Empenho.open();
    detalhe_entrada::TTituloPelaJanela titulo;
    titulo.nota = chave;
    titulo.empresa = empresa;
    titulo.empresaLocal = empresaLocal;
    titulo.fornecedor = fornecedor;
    // If there are several rows the first one is used; with none the title goes without a
    // commitment.
    titulo.empenho = Q_Empenho.isEmpty() ? QVariant() : Q_Empenho.fieldByName(S("CODIGO_EMPENHO")).value();
    titulo.codigoIndice = n.fieldByName(S("CODIGO_INDICE")).value();
    titulo.descricaoIndice = n.fieldByName(S("DESCRICAO_INDICE")).value();
    titulo.numeroComplemento = n.fieldByName(S("NUMERO_COMPLEMENTO")).value();
    titulo.entrada = n.fieldByName(S("DATA_ENTRADA")).asDateTime().date();
    titulo.dataEntrada = n.fieldByName(S("DATA_ENTRADA")).value();
    // The retained taxes are taken off here, as the carrier's path does when it splits the amount.
    // The caller has checked that the difference is above zero in cents.
    titulo.valor = restante - retido;
    titulo.totalNota = n.fieldByName(S("VALOR_TOTAL")).asDecimal();
    titulo.sugestao = sugestao;
    titulo.taxaDesconto = taxaDesconto;
    titulo.valorDesconto = valorDesconto;
    // The namespace is needed: without it the name would resolve to this member, which takes other
    // arguments.
    return detalhe_entrada::GeraTituloPelaJanela(titulo, InsereDataVencimentoTitulo);
}

// Opens the grid's current title for changing. The two queries are refreshed by a scope guard, so
// the grids are read again however the method is left.
void TF_Nota_Entrada_Detalhe_Novo::b_modifica_vencimentoClick(QObject*) {
    if (!b_modifica_vencimento->isEnabled() || !Q_Titulo_Pagar.active() || Q_Titulo_Pagar.isEmpty()) return;
    flag = S("Modifica");
    ImportandoXML = false;
    const db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // The note's key is captured by value, so the refresh asks for the note the click began with
    // even if the dataset has moved meanwhile.
    const auto reabre = qScopeGuard([this, chave] {
        Q_Titulo_Pagar.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        ReabreTitulosCompensados();
    });
    // The function passed here answers whether the title changes under the rules of a closed note,
    // and the carrier query is opened only if that is asked and the situation does not settle it.
    // It captures locals by reference, so it must not be kept after the call returns.
    detalhe_entrada::ModificaTituloNota(Q_Titulo_Pagar.fieldByName(S("SEQUENCIAL_TITULO_PAGAR")).value(), [&] {
        // Only the first letter of the situation counts; C, F and R give true at once.
        const QString s = n.fieldByName(S("SITUACAO")).asString().left(1);
        if (s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("R")) return true;
        // A carrier's instalments change as if the note were closed.
        Q_VerificaTransportadora.open({{S("CATEGORIA"), n.fieldByName(S("SEQUENCIAL_CATEGORIA_ENTRADA")).value()},
                                       {S("CODIGO_FORNECEDOR"), n.fieldByName(S("CODIGO_FORNECEDOR")).value()}});
        return !Q_VerificaTransportadora.isEmpty() &&
               Q_VerificaTransportadora.fieldByName(S("GERA_TITULO_FRETE_AUTO")).asInteger() == 1;
    });
}

// Removes a title in one of three ways: all the carrier's instalments together, one ordinary title
// deleted, or a title of origin A or T unlinked from the note and not deleted.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick(QObject*) {
    if (!b_exclui_vencimento->isEnabled() || !Q_Titulo_Pagar.active() || Q_Titulo_Pagar.isEmpty()) return;
    const db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // Disabled while the removal runs, so that a second click meanwhile ends at the test above.
    // The guard below turns it on again.
    b_exclui_vencimento->setEnabled(false);
    // Runs on every way out, including the answer No and an exception. The button comes back only
    // if titles remain and v_credito_icms_ativo_permanente is not 1; after the last title is
    // removed this guard leaves it disabled.
    const auto reabilita = qScopeGuard([this] {
        if (Q_Titulo_Pagar.active() && !Q_Titulo_Pagar.isEmpty())
            b_exclui_vencimento->setEnabled(v_credito_icms_ativo_permanente != 1);
        ReabreTitulosCompensados();
    });
    Q_VerificaTransportadora.open({{S("CATEGORIA"), n.fieldByName(S("SEQUENCIAL_CATEGORIA_ENTRADA")).value()},
                                   {S("CODIGO_FORNECEDOR"), n.fieldByName(S("CODIGO_FORNECEDOR")).value()}});
    if (!Q_VerificaTransportadora.isEmpty() && Q_VerificaTransportadora.fieldByName(S("GERA_TITULO_FRETE_AUTO")).asInteger() != 0) {
        // The carrier's instalments go together: they are generated again as a whole.
        detalhe_entrada::ExcluiTitulosParcelasNota(chave, detalhe_entrada::TitulosLidos(Q_Titulo_Pagar),
                                                    DataBaseName());
        Q_Titulo_Pagar.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        return;
    }
    // Read before any removal, while the cursor is still on the chosen title.
    const QString origem = Q_Titulo_Pagar.fieldByName(S("ORIGEM")).asString();
    if (origem != QLatin1String("A") && origem != QLatin1String("T")) {
        // The title's own company is used for the deletion, and the note's only when the title has
        // none.
        const QVariant empresa = Q_Titulo_Pagar.fieldByName(S("CODIGO_EMPRESA")).value();
        detalhe_entrada::ExcluiTituloNota(Q_Titulo_Pagar.fieldByName(S("SEQUENCIAL_TITULO_PAGAR")).value(),
                                          Q_Titulo_Pagar.fieldByName(S("SEQUENCIAL_TRIBUTACAO_ENTRADA")).value(), chave,
                                          empresa.isNull() ? n.fieldByName(S("CODIGO_EMPRESA")).value() : empresa);
        Q_Titulo_Pagar.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
        habilitaDesabilitaCampos();
        return;
    }
    // Only origin A is confirmed with the user here; origin T goes straight to the unlinking.
    if (origem == QLatin1String("A") &&
        ui::Dialogs::messageDlg(S("Deseja DESVINCULAR o título de adiantamento da Nota?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Guards run in reverse order of declaration, so this one reopens the titles before reabilita
    // looks at whether any are left. Declaring it earlier would make the button follow the old
    // rows.
    const auto reabreTitulos = qScopeGuard([this, chave] {
        Q_Titulo_Pagar.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    });
    detalhe_entrada::DesvinculaTituloNota(Q_Titulo_Pagar.fieldByName(S("SEQUENCIAL_TITULO_PAGAR")).value(),
                                          Q_Titulo_Pagar.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value(), chave,
                                          Q_Titulo_Pagar.fieldByName(S("CODIGO_FORNECEDOR")).value(), DataBaseName());
}

} // namespace zelta
