// Screen state of the earlier incoming-invoice detail window: the lock by the
// note's situation, the lock of its key fields once it has items or titles,
// and the work done when another tab is chosen.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "legacy-incoming/U_Nota_Entrada.h"

namespace zelta {

namespace {

void executaBloco(const QString& bloco, const QVariant& nota) {
    db::Query q(DataBaseName());
    q.sql().setText(bloco);
    q.paramByName(QStringLiteral("sequencial_nota")).setValue(nota);
    q.execSql();
}

const char* const kGeraItens = "BEGIN zelta_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota); COMMIT; END;";
const char* const kGeraCustoFrete =
    "BEGIN zelta_mat.pkg_nota_entrada_custo.Gera_Custo_Nota_Frete(:sequencial_nota); COMMIT; END;";
const char* const kGeraTributacao = "BEGIN zelta_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota); COMMIT; END;";

} // namespace

QString TF_Nota_Entrada_Detalhe::Situacao() const { return campo("SITUACAO").asString(); }

bool TF_Nota_Entrada_Detalhe::SituacaoFechada() const {
    const QString s = Situacao();
    return s == QLatin1String("F") || s == QLatin1String("C") || s == QLatin1String("R");
}

void TF_Nota_Entrada_Detalhe::ativaDesativaTela(bool aberta) {
    b_conferir_nota->setText(aberta ? QStringLiteral("&Fechar Nota") : QStringLiteral("&Reabrir Nota"));
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(TabSheetDados),
                       static_cast<QWidget*>(Panel7), static_cast<QWidget*>(GroupBox2), static_cast<QWidget*>(DBGrid3),
                       static_cast<QWidget*>(DBGrid4), static_cast<QWidget*>(DBGrid8), static_cast<QWidget*>(DBGrid2),
                       static_cast<QWidget*>(Panel13), static_cast<QWidget*>(DBGrid5), static_cast<QWidget*>(Panel12)})
        HabilitaControles(w, aberta);
    cbCampoPesq->setEnabled(aberta);
    Edit1->setEnabled(aberta);
    SpeedButton1->setEnabled(aberta);
    ds_grid_tributacaoDataChange();
    // A closed note's other taxes can still be opened to be read.
    Q_Outra_TributacaoAfterScroll();
    b_add_tributacao->setEnabled(aberta);
    Adiciona5->setEnabled(aberta);
    // The title buttons of a closed note stay locked.
    if (!aberta)
        for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->setEnabled(false);
    Panel1->setEnabled(aberta);
    // A closed note's items can still be opened to be read.
    if (!aberta) {
        b_modifica_item->setEnabled(true);
        DBGrid3->setEnabled(true);
    }
    b_conferir_nota->setEnabled(Situacao() != QLatin1String("C") && Situacao() != QLatin1String("R"));
    // Only divergences or warnings are written off.
    if (b_baixar) b_baixar->setEnabled(Situacao() == QLatin1String("D") || Situacao() == QLatin1String("V"));
    if (FecharNota1) {
        FecharNota1->setText(aberta ? QStringLiteral("Fechar Nota") : QStringLiteral("Reabrir Nota"));
        FecharNota1->setEnabled(b_conferir_nota->isEnabled());
        BaixarDivergncias1->setEnabled(Situacao() == QLatin1String("V"));
        ReabrirDivergncias1->setEnabled(false);
        // The protocol is of a closed note's titles.
        btnProtocolo->setEnabled(Situacao() == QLatin1String("F"));
        Protocolo1->setEnabled(btnProtocolo->isEnabled());
        b_reabrir->setEnabled(false);
    }
    // Notes that came from a physical reception keep what the reception wrote;
    // unlocking the screen must not give their item buttons back.
    if (campo("ORIGEM").asString() == QLatin1String("R")) {
        for (QWidget* w : {static_cast<QWidget*>(PnlDados), static_cast<QWidget*>(b_add_item), static_cast<QWidget*>(b_exclui_item),
                           static_cast<QWidget*>(B_SelecionarTodos), static_cast<QWidget*>(GroupBox1)})
            w->setEnabled(false);
    } else if (aberta) {
        PnlDados->setEnabled(true);
        GroupBox1->setEnabled(true);
    }
    if (campo("IMPORTADA").asInteger() == 1) {
        for (QWidget* w : {static_cast<QWidget*>(Panel19), static_cast<QWidget*>(PnlDados), static_cast<QWidget*>(PnlTransporte),
                           static_cast<QWidget*>(PnlOBjCustoEmpenho)})
            HabilitaControles(w, false);
        b_add_item->setEnabled(false);
        const QString s = Situacao();
        if (!s.startsWith(QLatin1Char('C')) && !s.startsWith(QLatin1Char('F')) && !s.startsWith(QLatin1Char('R'))) {
            DBEdit27->setEnabled(true);
            DBEdit27->setDataReadOnly(false);
            PintaCampo(DBEdit27, true);
        }
    }
}

void TF_Nota_Entrada_Detalhe::habilitaDesabilitaCampos() {
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    if (!Q_Item_Entrada.active()) AbreItens();
    if (!Q_Titulo_Pagar.active()) Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    const bool travar = !Q_Item_Entrada.isEmpty() || !Q_Titulo_Pagar.isEmpty();
    for (ui::DBEdit* e : {DBEdit4, DBEdit25, DBEdit30, DBEdit1, DBEdtCNPJPessoa, DBEdit31, DBEdit2, DBEdit3}) {
        const bool livre = !travar && (e != DBEdit4 || DBEdit28->isEnabled());
        e->setEnabled(livre);
        PintaCampo(e, livre);
    }
    for (ui::DBDateEdit* d : {DBDateEdit1, DBDateEdit2}) {
        d->setEnabled(!travar);
        d->setReadOnly(travar);
    }
}

void TF_Nota_Entrada_Detalhe::PageControl1Change(QObject*) {
    ui::TabSheet* aba = PageControl1->activePage();
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    AbreNotasReferenciadas();
    if (aba == TabSheetImpostos && GrIcmsIpi->isVisible()) {
        const int linhas = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                                             {{QStringLiteral("NOTA"), nota}}, 0)
                               .toInt();
        if (linhas == 0) executaBloco(QString::fromLatin1(kGeraTributacao), nota);
        db::Query naturezas(DataBaseName());
        naturezas.open(QStringLiteral("SELECT /*PRG #1754*/ DISTINCT CODIGO_NATUREZA_OPERACAO FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                      "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_NATUREZA_OPERACAO IS NOT NULL "
                                      "ORDER BY 1"),
                       {{QStringLiteral("NOTA"), nota}});
        Edit1->clear();
        for (naturezas.first(); !naturezas.eof(); naturezas.next())
            Edit1->addItem(naturezas.fieldByName("CODIGO_NATUREZA_OPERACAO").asString());
        if (Edit1->count() > 0) Edit1->setCurrentIndex(0);
        else Label32->clear();
        ReabreGradeTributacao();
        const QString texto = Edit1->currentText().trimmed();
        b_gera_tributacao->setEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    }
    if (aba == TabSheetImpostos) AbreOutraTributacao();
    if (aba == TabSheetItens) {
        AbreItens();
        if (Q_Item_Entrada.isEmpty() && GERAR_ITEM_ENTRADA == 1) {
            if (!SituacaoFechada()) GravaCabecalho();
            executaBloco(QString::fromLatin1(kGeraItens), nota);
            AbreItens();
        }
        cbCampoPesq->setCurrentIndex(0);
        edtPesq->clear();
        if (TabSheetItens->isEnabled() && edtPesq->isVisible()) edtPesq->setFocus();
        if (ui::GridColumn* c = DBGrid3->column(QStringLiteral("DBGrid3NOTA_REMESSA")))
            c->setVisible(vRealizaApontamentoRetornoNotaRemessa == 1);
    }
    if (aba == TabSheetDados) habilitaDesabilitaCampos();
    if (aba == TabSheetConferencia) AbreConferencia();
    if (aba == tsDocumentosRelacionados) AplicaColunasDocumentos();
    if (aba == TabSheetCusto) AtualizaFinanceiro();
    // Without the items tab the items come from the tax rows.
    if (!TabSheetItens->tabVisible() &&
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                                         "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                          {{QStringLiteral("NOTA"), nota}}, 0)
                .toInt() > 0)
        executaBloco(QString::fromLatin1(kGeraItens), nota);
    if (TabSheetDados->tabVisible() && auxT == 0) {
        Q_Titulo_Pagar.close();
        Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
        const bool comTitulos = !Q_Titulo_Pagar.isEmpty();
        DBDateEdit1->setEnabled(!comTitulos);
        DBDateEdit1->setReadOnly(comTitulos);
    }
    ds_grid_tributacaoDataChange();
    ativaDesativaTela(!SituacaoFechada());
    Panel13->setVisible(false);
    if (aba == TabSheetCusto) {
        Q_Titulo_Pagar.close();
        Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
        controlaBotoesTitulosPagar();
    }
    AtualizaEstadoWorkflow();
}

void TF_Nota_Entrada_Detalhe::exibePageControlInferior() {
    bool algum = false;
    for (ui::TabSheet* p : PageControl2->pages()) algum = algum || p->tabVisible();
    PageControl2->setVisible(algum);
}

void TF_Nota_Entrada_Detalhe::ExibePlacaVeiculo(bool visivel) {
    for (QWidget* w : {static_cast<QWidget*>(LabelPlaca), static_cast<QWidget*>(DBEditPlaca), static_cast<QWidget*>(DBEditUFPlaca)})
        w->setVisible(visivel);
}

void TF_Nota_Entrada_Detalhe::ReiniciaConsultaChaveAcesso() {
    LblResultadoSefaz->hide();
    LblResultadoSefaz->clear();
    TimerSefaz->stop();
    const bool consultar = VerificaParametroConsultaChave() && DBEdit_ChaveAcessoNFe->isEnabled() && auxT == 0;
    PnConsultaChaveAcesso->setVisible(consultar);
    if (consultar) TimerSefaz->start();
}

void TF_Nota_Entrada_Detalhe::AbreNotasReferenciadas() {
    Q_VerificaNotasReferenciadas.close();
    Q_VerificaNotasReferenciadas.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
}

void TF_Nota_Entrada_Detalhe::TimerSefazTimer() {
    if (!LblResultadoSefaz->isVisibleTo(PnConsultaChaveAcesso)) return;
    LblResultadoSefaz->clear();
    LblResultadoSefaz->hide();
    LblResultadoSefaz->setStyleSheet(QString());
}

void TF_Nota_Entrada_Detalhe::AtualizaFinanceiro() {
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    if (Situacao() != QLatin1String("F")) GravaCabecalho();
    const bool custo = DepoisSistemaCusto();
    GrCusto->setVisible(custo);
    if (custo) executaBloco(QString::fromLatin1(kGeraCustoFrete), nota);
    Q_DistribuicaoCusto.close();
    Q_DistribuicaoCusto.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    AbreTotalCusto();
}

} // namespace zelta
