// The item form's frame: what its show arranges by the invoice's situation,
// category and the company's country; the checks of its close; save and new;
// the lower tab change and the window's size and place.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMoveEvent>
#include <QScreen>
#include <cmath>

namespace zelta {

namespace {

constexpr int kPaisIva = 5860;

bool editandoOuInserindo(const db::DataSet& ds) { return ds.state() == db::State::Edit || ds.state() == db::State::Insert; }

QVariant valorDe(db::DataSet& ds, const char* campo) {
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

int inteiroDe(db::DataSet& ds, const char* campo) { return valorDe(ds, campo).toInt(); }

// An edit switched on (window colour) or off (menu colour).
void liga(QWidget* w, bool ligado) {
    w->setEnabled(ligado);
    PintaCampo(w, ligado);
}

} // namespace

bool TF_Nota_Entrada_Detalhe_Item::LotesEmUso() const {
    db::Query& cab = detalhe_->Cabecalho();
    const QString situacao = valorDe(cab, "SITUACAO").toString();
    if (inteiroDe(cab, "TRANSFERENCIA") != 0 || situacao == QLatin1String("C") || situacao == QLatin1String("R")) return false;
    const QVariant material = valorDe(detalhe_->Q_Item_Entrada, "CODIGO_MATERIAL");
    if (material.isNull()) return false;
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(UTILIZA_LOTE_VALIDADE, 'N') FROM ZELTA_MAT.MATERIAL "
                                            "WHERE CODIGO_MATERIAL = :MATERIAL"),
                             {{QStringLiteral("MATERIAL"), material}}, QStringLiteral("N"))
               .toString() == QLatin1String("S");
}

void TF_Nota_Entrada_Detalhe_Item::FormShow(QObject* sender) {
    mostrando_ = true;
    const auto fim = qScopeGuard([this] { mostrando_ = false; });
    db::Query& item = detalhe_->Q_Item_Entrada;
    db::Query& cab = detalhe_->Cabecalho();
    const QString situacao = valorDe(cab, "SITUACAO").toString();
    const bool encerrada = situacao == QLatin1String("C") || situacao == QLatin1String("F") || situacao == QLatin1String("R");
    const bool inserindo = item.state() == db::State::Insert;
    const bool editando = item.state() == db::State::Edit;

    // 1. Category and references.
    Q_Categoria.close();
    Q_Categoria.open({{QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), valorDe(cab, "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    const auto categoria = [this](const char* coluna) {
        return Q_Categoria.isEmpty() ? 0 : int(Q_Categoria.fieldByName(coluna).asInteger());
    };
    ValorUnitarioAntigo = db::values::toDecimal(valorDe(item, "VALOR_UNITARIO"));

    // 2. Whether the stock quantity is derived from the purchase quantity.
    executaVerificaSituacao = false;
    vCalculaQtdeEstoque = true;
    bool qtdeDerivada = true;
    if (detalhe_->vInformarQtdeAuxMovEstoque == 1) {
        vCalculaQtdeEstoque = false;
        qtdeDerivada = false;
    }

    // 3. Editing by the invoice's state.
    const bool importada = inteiroDe(cab, "IMPORTADA") == 1;
    if (importada && !encerrada) {
        HabilitaControles(pnlCodigo, false);
        HabilitaControles(pnlValores, false);
        DBLookupComboBox1->setEnabled(true);
        PintaCampo(DBLookupComboBox1, true);
        for (ui::DBEdit* e : {DBEdit19, DBEdit15}) {
            e->setEnabled(true);
            e->setReadOnly(false);
            PintaCampo(e, true);
        }
    } else if (!encerrada) {
        for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(PageControl1), static_cast<QWidget*>(pnlCodigo),
                           static_cast<QWidget*>(pnlValores)})
            HabilitaControles(w, true);
    }
    // The location menu and the ST format are the clerk's only on an open invoice typed here.
    const bool digitavel = !importada && !encerrada;
    AdicionaLocalizacao->setEnabled(digitavel);
    ExcluiLocalizacao->setEnabled(digitavel);

    // 4. Country: the Paraguayan company taxes by IVA only.
    const bool iva = detalhe_->PaisEmpresa() == kPaisIva;
    for (ui::DBCheckBox* c : CaixasCredito) c->setVisible(!iva);
    for (QWidget* w : {static_cast<QWidget*>(LabelOutrasDespesas), static_cast<QWidget*>(DBEdit9), static_cast<QWidget*>(LabelUsoCustos)})
        w->setVisible(!iva);
    for (ui::TabSheet* t : {tsICMS, tsICMSST, tsIPI, tsPISCOFINS, tsISS}) t->setTabVisible(!iva);
    tsIVA->setTabVisible(iva);
    PageControl4->setActivePage(iva ? tsIVA : tsICMS);

    // 5. An interstate item without its origin state's rate takes the one its
    // internal rate and rate differential give.
    if (editandoOuInserindo(item) && valorDe(item, "ALIQUOTA_ESTADO_ORIGEM").toString().trimmed().isEmpty()) {
        const core::Decimal origem = db::values::toDecimal(valorDe(item, "ALIQUOTAESTADOORIGEM"));
        if (origem > 0) item.fieldByName("ALIQUOTA_ESTADO_ORIGEM").setAsDecimal(origem);
    }
    // 7. The ICMS situation's taxation type.
    V_CodigoTipoTributacao = valorDe(item, "CODIGO_SITUACAO_TRIBUTARIA").toString().trimmed().isEmpty()
                                 ? -1
                                 : inteiroDe(item, "CODIGO_TIPO_TRIBUTACAO");
    // The situation codes as the row holds them: the show's own pass resets no credit box.
    sit_trib_Old = sit_trib_New = valorDe(item, "CODIGO_SITUACAO_TRIBUTARIA").toString();
    sitTribIPIOld = sitTribIPINew = valorDe(item, "SITUACAO_TRIBUTARIA_IPI").toString();
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new = valorDe(item, "SITUACAO_TRIBUTARIA_PIS").toString();
    habilitaIcmsDestacado(V_CodigoTipoTributacao);
    // 8. A stored item's taxes as its situations stand (nothing refreshed), and the books' observation.
    executaVerificaSituacao = true;
    if (editando) {
        verifica_situacao(valorDe(item, "CODIGO_SITUACAO_TRIBUTARIA").toString(),
                          valorDe(item, "SITUACAO_TRIBUTARIA_IPI").toString(),
                          valorDe(item, "SITUACAO_TRIBUTARIA_PIS").toString(), false, false, false, false, false, false,
                          false, false, false, false);
        dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
    }
    // The rest of the set-up loads fields without recomputing taxes.
    executaVerificaSituacao = false;

    // 9 and 10. References and the chart of accounts.
    Cfop_Old = CFOP_new = valorDe(item, "CODIGO_NATUREZA_OPERACAO");
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    colEmpenho->setCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));

    // 11. The direct-application box and the material.
    if (!editando) cbTipoAplicacao->setEnabled(true);
    DBEdit1->setEnabled(true);

    // 12. Warehouse: free on a new item unless the bulletin group decides it.
    if (detalhe_->solicita_boletim_ocorrencia == 0) {
        liga(DBEdit11, inserindo);
        b_almoxarifado->setEnabled(inserindo);
    }

    // 13. Items of value only: no stock, no purchase order, no ICMS transfer.
    const bool semOrdens =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE "
                                         "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                          {{QStringLiteral("NOTA"), valorDe(cab, "SEQUENCIAL_NOTA_ENTRADA")}}, 0)
            .toInt() == 0;
    const bool soValor = detalhe_->Estoque == 0 && semOrdens && categoria("NOTA_TRANSFERENCIA_ICMS") != 1;
    const QList<ui::DBEdit*> quantidades{DBEdit19, DBEdit13, DBEdit3, DBEdit12, DBEdit17};
    for (ui::DBEdit* e : quantidades) liga(e, !soValor && !encerrada);
    if (soValor && editandoOuInserindo(item))
        for (const char* campo : {"QUANTIDADE_CAIXA", "QUANTIDADE_CONVERSAO", "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM",
                                  "VALOR_DESCONTO_ITEM", "QUANTIDADE_UND"})
            if (db::Field* f = item.findField(QString::fromLatin1(campo))) f->setAsDecimal(0);

    // 14. Material edit and the first focus.
    Q_Objeto_Custo_Empenho.close();
    Q_Objeto_Custo_Empenho.open({{QStringLiteral("MATERIAL"), valorDe(item, "CODIGO_MATERIAL")},
                                 {QStringLiteral("ALMOXARIFADO"), valorDe(item, "CODIGO_ALMOXARIFADO")},
                                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), valorDe(cab, "SEQUENCIAL_NOTA_ENTRADA")}});
    const bool compraGrade = LeConfiguracao(QStringLiteral("compra_grade")).toInt() == 1;
    if (!compraGrade) {
        liga(DBEdit1, Q_Objeto_Custo_Empenho.isEmpty());
        b_fornecedor->setEnabled(!item.fieldByName("CODIGO_MATERIAL").readOnly());
    } else if (!inserindo) {
        liga(DBEdit1, false);
        b_fornecedor->setEnabled(false);
    }
    if (inserindo) {
        liga(DBEdit1, Q_Objeto_Custo_Empenho.isEmpty());
        b_fornecedor->setEnabled(true);
    }

    // 15. A new item started from the open form prints nothing in the books' observation.
    if (inserindo && isVisible()) {
        HabilitaObservacaoIcms(false);
        dbCheckImprimeObsLivros->setEnabled(false);
    }

    // 16. First field.
    if (DBEdit1->isEnabled())
        FirstTabField = DBEdit1;
    else if (DBEdit11->isEnabled())
        FirstTabField = DBEdit11;
    else if (DBEdit13->isEnabled())
        FirstTabField = DBEdit13;
    TF_DetailGrid2::FormShow(sender);

    // 17. Consumption is the default use.
    if (editandoOuInserindo(item))
        if (db::Field* f = item.findField(QStringLiteral("UTILIZACAO")); f && f->asString().trimmed().isEmpty())
            f->setAsString(QStringLiteral("C"));

    // 18 and 19. The import declaration's additions, the material's units; snapshot.
    Q_Adicao.close();
    Q_Adicao.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorDe(item, "SEQUENCIAL_ITEM_ENTRADA")}});
    AtualizaBotoesAdicao();
    AbreUnidades(valorDe(item, "CODIGO_MATERIAL"));
    Qtde_Old = db::values::toDecimal(valorDe(item, "QUANTIDADE_CONVERSAO")).rounded(4);
    UNIDADE_MEDIDA_OLD = valorDe(item, "CODIGO_UNIDADE_MEDIDA").toString();
    ValorAntigo = core::Decimal();
    Novo = false;

    // 20. Distribution tab: by the category, or for a direct application.
    TabSheet2->setTabVisible(categoria("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") != 0 || cbTipoAplicacao->isChecked());
    if (TabSheet2->tabVisible()) TabSheet2Show(TabSheet2);

    // 21. Lots.
    TabLoteValidade->setTabVisible(LotesEmUso());
    const QVariant sequencial = valorDe(item, "SEQUENCIAL_ITEM_ENTRADA");
    AbreLotes();
    ClickAdiciona = false;

    // 22. Box quantity.
    const bool caixas = categoria("UTILIZA_QUANTIDADE_CAIXA") == 1;
    LabelCaixas->setVisible(caixas);
    DBEdit19->setVisible(caixas);

    // 23. Rows created elsewhere in the system keep everything but the lots' validity.
    const bool recepcao = valorDe(cab, "ORIGEM").toString() == QLatin1String("R");
    PreparaLotes(recepcao);
    if (recepcao) {
        Panel1->setEnabled(false);
        TabSheet2->setEnabled(false);
        b_adiciona_lote->setEnabled(false);
        b_exclui_lote->setEnabled(false);
        b_modifica_lote->setEnabled(true);
    } else {
        Panel1->setEnabled(true);
        TabSheet2->setEnabled(true);
        for (ui::SpeedButton* b : {b_adiciona_lote, b_exclui_lote, b_modifica_lote}) b->setEnabled(true);
    }

    // 24. Only a service has details.
    if (editando) {
        const bool servico =
            db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ TIPO_MATERIAL FROM ZELTA_MAT.MATERIAL "
                                             "WHERE CODIGO_MATERIAL = :MATERIAL"),
                              {{QStringLiteral("MATERIAL"), valorDe(item, "CODIGO_MATERIAL")}}, QString())
                .toString() == QLatin1String("S");
        DBMemo1->setEnabled(servico);
        PintaCampo(DBMemo1, servico);
    }
    // The CIAP check compares the instalments from now on.
    validaBaseCiap = true;
    codBemOld = codBemNew = valorDe(item, "CODIGO_BEM_INICIAL").toString();
    leBemPatrimonio();
    // 25. The remittance note shows for categories that record returned remittances.
    posicionaPaineisCodigo();

    // 26. Taxation group: domestic notes (Brazil by its short code or the
    // central bank's 1058), or a Paraguayan company.
    const QVariant paisNota = valorDe(cab, "CODIGO_PAIS");
    GroupBox1->setVisible(paisNota.isNull() || paisNota.toInt() == 55 || paisNota.toInt() == 1058 || iva);

    // 27. Asset tab, arranged by the category's operation: "A" buys new
    // assets, "T" takes over assets with their depreciation, "R" revalues one.
    controle_patrimonial = categoria("CONTROLE_PATRIMONIAL");
    vOperacaoControlePatrimonial = QChar();
    if (controle_patrimonial == 1) {
        const QString operacao = Q_Categoria.fieldByName("OPERACAO_CONTROLE_PATRIMONIAL").asString();
        if (!operacao.isEmpty()) vOperacaoControlePatrimonial = operacao.at(0);
    }
    TabSheet1->setTabVisible(controle_patrimonial == 1);
    const QChar op = vOperacaoControlePatrimonial;
    const bool compra = controle_patrimonial == 1 && (op == QLatin1Char('A') || op == QLatin1Char('T'));
    const bool reavalia = controle_patrimonial == 1 && op == QLatin1Char('R');
    if (controle_patrimonial != 1) {
        tsAgregado->setTabVisible(false);
        tsObjetoCusto->setTabVisible(false);
    } else if (compra || reavalia) {
        for (QWidget* w : std::initializer_list<QWidget*>{LabelBemInicial, DBEdit34}) w->setVisible(compra);
        for (QWidget* w : std::initializer_list<QWidget*>{LabelCodigoBem, DBEdit29, SpeedButton8})
            w->setVisible(reavalia);
        DBEdit21->setDataReadOnly(reavalia);
        PintaCampo(DBEdit21, compra);
        pnlBemGeral->setVisible(compra);
        pnlDepreciacao->setVisible(compra);
        tsBemGeral->setTabVisible(compra);
        tsDepreciacao->setTabVisible(compra);
        // Taken-over and revalued assets come with what they have depreciated.
        const bool acumulada = op != QLatin1Char('A');
        LabelAcumulada->setVisible(acumulada);
        DBEdit32->setVisible(acumulada);
        pcPatrimonio->setActivePage(compra ? tsBemGeral : tsLocalizacao);
        tsAgregado->setTabVisible(op == QLatin1Char('A') &&
                                  db::values::toDecimal(valorDe(item, "QUANTIDADE_CONVERSAO")) == 1);
        tsObjetoCusto->setTabVisible(compra);
        pnlLocalGeral->setVisible(reavalia);
        liga(DBEdit23, reavalia);
        b_objeto_custo_bem->setEnabled(reavalia);
        tsSeriePlaca->setTabVisible(compra);
        tsCIAP->setTabVisible(compra);
        pnlCIAP->setVisible(compra);
        if (compra)
            liga(DBEdit34, valorDe(item, "CODIGO_BEM_INICIAL").isNull());
        else
            HabilitaCodigoBem(valorDe(item, "CODIGO_BEM").isNull());
    }
    if (pnlBemGeral->isVisibleTo(TabSheet1) && TabSheet1->tabVisible()) {
        if (inteiroDe(item, "CALCULAR_DEPRECIACAO") == 1) {
            tsDepreciacao->setTabVisible(true);
            const core::Decimal taxa = db::values::toDecimal(db::Query::scalar(
                QStringLiteral("SELECT /*PRG #1757*/ NVL(TAXA_DEPRECIACAO, 0) FROM ZELTA_FIS.CATEGORIA "
                               "WHERE ID_CATEGORIA = :CATEGORIA"),
                {{QStringLiteral("CATEGORIA"), valorDe(item, "ID_CATEGORIA_BEM")}}, 0));
            // The asset category's own rate decides life and rate.
            for (ui::DBEdit* e : {DBEditVidaUtil, DBEditTaxaDepreciacao}) liga(e, taxa.isZero());
        } else {
            tsDepreciacao->setTabVisible(false);
            pnlDepreciacao->setVisible(false);
        }
    }
    tagGerarCiap = 0;
    excluirCiapAoGravar_ = false;
    cbGerarCIAPClick(cbGerarCIAP);
    tagGerarCiap = 1;
    Q_Localizacao_Bem.close();
    if (tsObjetoCusto->tabVisible())
        Q_Localizacao_Bem.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorDe(item, "SEQUENCIAL_ITEM_ENTRADA")}});

    // 28. Active pages and the import tab.
    if (tsObjetoCusto->tabVisible()) PageControl3->setActivePage(tsObjetoCusto);
    if (TabSheet2->tabVisible()) PageControl1->setActivePage(TabSheet2);
    TS_Importacao->setTabVisible(categoria("IMPORTACAO") == 1);

    // 29. A closed invoice is read only.
    const bool fechada = situacao == QLatin1String("F");
    for (ui::SpeedButton* b : {lblDetalhesProcessoPrincipal, lblDetalhesProcessoAdicional}) b->setEnabled(!fechada);
    if (fechada) {
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
        AdicionaLocalizacao->setEnabled(false);
        ExcluiLocalizacao->setEnabled(false);
    }
    // Set last: the situation's taxes above may have switched the ST page's controls on.
    formatoStLivre_ = digitavel;
    liga(DBLCBFormatoICMSST, digitavel);
    // The location rows are typed only where a row may be added.
    DBGridLocalizacao->setReadOnly(!AdicionaLocalizacao->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Grava)}) w->setEnabled(!fechada);
    Novo1->setEnabled(!fechada);
    Grava1->setEnabled(!fechada);

    // 30 and 31. Assets' plates, size and place.
    if (!inserindo) {
        Q_SeriePlaca.close();
        Q_SeriePlaca.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencial}});
    }
    AjustaForm();

    // 32. Intermediary.
    MostraIntermediador();
    MostraValorAdicionalRenovacao();

    // 33. Item discounts give way to a discount typed on the invoice.
    // The field, not the edit's text: "12,34" is no number to a plain conversion.
    const bool descontoNota =
        detalhe_->DBEdit8->isEnabled() && !db::values::toDecimal(valorDe(cab, "DESCONTOS")).rounded(2).isZero();
    if (!encerrada && !soValor) {
        liga(DBEdit12, !descontoNota);
        liga(DBEdit17, !descontoNota);
    }

    // 34. Totals.
    new_total_item = old_total_item = inserindo ? core::Decimal() : db::values::toDecimal(valorDe(item, "VALOR_MERCADORIA"));

    // 35. The distribution's buttons.
    AtualizaBotoesCusto();

    // 36. Stock quantity: shown as a label while it is derived.
    const bool rotulo = detalhe_->vInformarQtdeAuxMovEstoque != 1 || qtdeDerivada;
    DBTxtQdtEstoque->setReadOnly(rotulo);
    DBTxtQdtEstoque->setFocusPolicy(rotulo ? Qt::NoFocus : Qt::StrongFocus);
    PintaCampo(DBTxtQdtEstoque, !rotulo);
    if (!rotulo) {
        LabelCaixas->setVisible(false);
        DBEdit19->setVisible(false);
        if (editandoOuInserindo(item))
            if (db::Field* f = item.findField(QStringLiteral("QUANTIDADE_CAIXA"))) f->clear();
    }
    vCalculaQtdeEstoque = rotulo;
    executaVerificaSituacao = true;

    // 37. What the override boxes let the clerk type.
    for (ui::DBCheckBox* c :
         {chkLiberaBase, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS})
        chkLiberadoICMSClick(c);
    CKLIBERABASEDIFClick(CKLIBERABASEDIF);
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();

    // 38. The situations once, the DIFAL page, the highlighted ICMS and the pension.
    {
        const QVariant situacao = valorDe(item, "CODIGO_SITUACAO_TRIBUTARIA");
        sit_trib_Old = situacao.isNull() ? QString() : situacao.toString();
    }
    DBEdit20Exit(nullptr);
    DBEdit38Exit(nullptr);
    DBEdit51Exit(nullptr);
    AjustaAbaDifal();
    AtualizaIcmsDestacadoEPisCofins();
    totalizarPrevidencia();
    pcPrevidencia->setActivePage(tsRetencaoPrincipal);
    chkPossuiContribuicaoClick(chkPossuiContribuicao);
    chkLiberaRetencaoPrincipal->setEnabled(chkPossuiContribuicao->isChecked());
    chkLiberaRetencaoAdicional->setEnabled(chkPossuiContribuicao->isChecked());
    // The DIFAL value is the database's: never typed.
    Edt_ValorDiferencialAliquota->setEnabled(false);
    PintaCampo(Edt_ValorDiferencialAliquota, false);
    CalculaDiferencialAliquotaItem();
    MarcaCreditoDiferencial();
}

QVariant TF_Nota_Entrada_Detalhe_Item::qtde_objeto() const {
    if (!Q_Localizacao_Bem.active()) return {};
    return DBGridLocalizacao->summaryValue(DBGridLocalizacao->column(QStringLiteral("colLocalQuantidade")));
}

void TF_Nota_Entrada_Detalhe_Item::DistribuiObjetosCustoBens(const QVariant& sequencialItem) {
    const db::Query::Binds chave{{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencialItem}};
    Q_Localizacao_Bem.close();
    Q_Localizacao_Bem.open(chave);
    Q_Bens.close();
    Q_Bens.open(chave);
    db::Query muda(DataBaseName());
    muda.sql().setText(
        QStringLiteral("UPDATE /*PRG #1757*/ ZELTA_FIS.BEM SET CODIGO_OBJETO_CUSTO = :OBJETO WHERE ID_BEM = :BEM"));
    Q_Bens.first();
    for (Q_Localizacao_Bem.first(); !Q_Localizacao_Bem.eof() && !Q_Bens.eof(); Q_Localizacao_Bem.next()) {
        const core::Decimal quantidade = Q_Localizacao_Bem.fieldByName("QUANTIDADE").asDecimal();
        // A location of quantity 0 takes every asset left.
        for (core::Decimal feitos; !Q_Bens.eof(); Q_Bens.next()) {
            muda.paramByName(QStringLiteral("OBJETO"))
                .setValue(Q_Localizacao_Bem.fieldByName("CODIGO_OBJETO_CUSTO").value());
            muda.paramByName(QStringLiteral("BEM")).setValue(Q_Bens.fieldByName("ID_BEM").value());
            muda.execSql();
            feitos = feitos + 1;
            if (feitos == quantidade) {
                Q_Bens.next();
                break;
            }
        }
    }
}

void TF_Nota_Entrada_Detalhe_Item::FormClose(QObject*, ui::CloseAction& action) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    const QVariant sequencial = valorDe(item, "SEQUENCIAL_ITEM_ENTRADA");
    // What the close writes outside the item's own save waits until the form
    // is known to close: a refused or cancelled close leaves the data as it was.
    QList<std::function<void()>> aoFechar;

    // 1. The CIAP instalments.
    if (!validaSomaParcelaCIAPBem()) abort();
    // 2. The assets' cost objects, when the locations do not add up only after a question.
    if (TabSheet1->tabVisible() && tsObjetoCusto->tabVisible() && !sequencial.isNull()) {
        const QVariant quantidade = valorDe(item, "QUANTIDADE_CONVERSAO");
        const QVariant soma = qtde_objeto();
        const bool difere =
            soma.isNull() || !soma.isValid() || db::values::toDecimal(soma) != db::values::toDecimal(quantidade);
        if (difere && !quantidade.isNull() &&
            ui::Dialogs::messageDlg(
                QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto "
                               "Custo deverá ser igual a quantidade Compra do Item da Nota! Deseja continuar?"),
                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            abort();
        aoFechar << [this, sequencial] { DistribuiObjetosCustoBens(sequencial); };
    }
    // 3. Lots must add up to the item's stock quantity; empty lots go away.
    if (TabLoteValidade->tabVisible() && LotesEmUso() && !sequencial.isNull()) {
        Q_TotalLote.close();
        Q_TotalLote.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencial}});
        const bool temLotes =
            db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_MAT.LOTE_VALIDADE "
                                             "WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                              {{QStringLiteral("ITEM"), sequencial}}, 0)
                .toInt() > 0;
        const core::Decimal lotes = Q_TotalLote.fieldByName("QUANTIDADE").asDecimal();
        if (temLotes && lotes.rounded(4) != db::values::toDecimal(valorDe(item, "QUANTIDADE_UND")).rounded(4)) {
            ui::Dialogs::messageDlg(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mtError, ui::mbOK);
            if (item.state() == db::State::Browse) item.edit();
            abort();
        }
        aoFechar << [this, sequencial] {
            if (Q_LoteValidade.active() && editandoOuInserindo(Q_LoteValidade)) Q_LoteValidade.post();
            db::Query apaga(DataBaseName());
            apaga.sql().setText(
                QStringLiteral("DELETE /*PRG #1757*/ FROM ZELTA_MAT.LOTE_VALIDADE "
                               "WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND NVL(QUANTIDADE, 0) = 0"));
            apaga.paramByName(QStringLiteral("ITEM")).setValue(sequencial);
            apaga.execSql();
        };
    }
    const auto fecha = [&] {
        // 5. The CIAP box rests until the next show.
        tagGerarCiap = 0;
        if (aoFechar.isEmpty()) return;
        db::Transaction t(Q_LoteValidade.database());
        for (const auto& f : aoFechar) f();
        t.commit();
    };
    // 4. Unsaved changes: Yes saves, Cancel stays; No discards them, but not
    // while a distributed item's distribution disagrees with its value.
    if (editandoOuInserindo(item)) ExecutaOnExit();
    if (!item.cachedUpdates() || !(item.updatesPending() || RegistroAlterado(&item))) return fecha();
    switch (ui::Dialogs::messageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mtConfirmation, ui::mbYesNoCancel)) {
    case ui::mrYes: Grava(); break;
    case ui::mrNo: {
        const bool distribuido =
            db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) FROM "
                                             "ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :CATEGORIA"),
                              {{QStringLiteral("CATEGORIA"), valorDe(detalhe_->Cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA")}}, 0)
                    .toInt() == 1 ||
            inteiroDe(item, "APLICACAO_DIRETA") == 1;
        if (distribuido && !detalhe_->Verifica_RateioItem()) {
            if (item.state() == db::State::Browse) item.edit();
            abort();
        }
        Cancela();
        break;
    }
    default:
        action = ui::CloseAction::None;
        return;
    }
    fecha();
}

void TF_Nota_Entrada_Detalhe_Item::B_GravaClick(QObject* sender) {
    Valor_Total(sender);
    Valor_Unitario(sender);
    detalhe_->AbreTotalCusto();
    // A retention of the pension contribution names the item's tax and service types.
    db::Query& item = detalhe_->Q_Item_Entrada;
    if (chkPossuiContribuicao->isChecked() &&
        (inteiroDe(item, "CODIGO_TIPO_IMPOSTO") == 0 || inteiroDe(item, "CODIGO_TIPO_SERVICO") == 0)) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do "
                           "item da Nota de Entrada!"),
            ui::mtWarning, ui::mbOK);
        abort();
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item::B_NovoClick(QObject* sender) {
    Novo = true;
    tagGerarCiap = 0;
    {
        const auto fim = qScopeGuard([this] { Novo = false; });
        TF_DetailGrid2::B_NovoClick(sender);
    }
    liga(DBEdit11, true);
    b_almoxarifado->setEnabled(true);
    if (db::Field* f = detalhe_->Q_Item_Entrada.findField(QStringLiteral("CODIGO_MATERIAL"))) f->setReadOnly(false);
    b_fornecedor->setEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Item::PageControl1Change(QObject*) {
    if (mostrando_) return;
    db::Query& item = detalhe_->Q_Item_Entrada;
    // The lower tabs work on a stored item: a new one is saved first.
    if (item.state() == db::State::Insert) {
        Grava();
        item.edit();
        tagLoteValidade = 1;
    }
    if (PageControl1->activePage() == TabSheet2) TabSheet2Show(TabSheet2);
    if (PageControl1->activePage() != TabLoteValidade || !LotesEmUso()) return;
    DBGridLote->setEnabled(true);
    const bool recepcao = valorDe(detalhe_->Cabecalho(), "ORIGEM").toString() == QLatin1String("R");
    if (!recepcao)
        for (ui::SpeedButton* b : {b_adiciona_lote, b_exclui_lote, b_modifica_lote}) b->setEnabled(true);
    const QVariant sequencial = valorDe(item, "SEQUENCIAL_ITEM_ENTRADA");
    Q_LoteValidade.close();
    Q_LoteValidade.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencial}});
    if (!Q_LoteValidade.isEmpty()) return;
    {
        db::Query gera(DataBaseName());
        gera.sql().setText(QStringLiteral(
            "BEGIN zelta_mat.pkg_lote_validade.gera_lote_validade(:sequencial_item,:codigo_material); COMMIT; END;"));
        gera.paramByName(QStringLiteral("sequencial_item")).setValue(sequencial);
        gera.paramByName(QStringLiteral("codigo_material")).setValue(valorDe(item, "CODIGO_MATERIAL"));
        gera.execSql();
    }
    AbreLotes();
    if (!Q_LoteValidade.isEmpty()) DBGridLote->setFocus(Qt::OtherFocusReason);
}

QRect TF_Nota_Entrada_Detalhe_Item::DentroDaTela(QRect janela, const QRect& tela, int margemInferior) {
    if (janela.left() < 0) janela.moveLeft(0);
    if (janela.top() < 0) janela.moveTop(0);
    if (janela.left() + janela.width() > tela.width()) janela.moveLeft(tela.width() - janela.width());
    if (janela.top() + janela.height() > tela.height() - margemInferior)
        janela.moveTop(tela.height() - janela.height() - margemInferior);
    return janela;
}

void TF_Nota_Entrada_Detalhe_Item::AjustaForm() {
    bool abas = false;
    for (ui::TabSheet* t : {TabSheet2, TabLoteValidade, TabSheet1, TS_Importacao}) abas = abas || t->tabVisible();
    // Without a lower tab the page control gives its room back.
    PageControl1->setVisible(abas);
    setMinimumHeight(0);
    resize(width(), abas ? 742 : 510);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(DentroDaTela(QRect(pos(), size()), s->geometry(), 30).topLeft());
}

void TF_Nota_Entrada_Detalhe_Item::moveEvent(QMoveEvent* event) {
    TF_DetailGrid2::moveEvent(event);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect dentro = DentroDaTela(QRect(pos(), size()), s->geometry(), 0);
    if (dentro.topLeft() != pos()) move(dentro.topLeft());
}

void TF_Nota_Entrada_Detalhe_Item::b_AdicionaHistoricoClick(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    // A location refers to a stored item: a new or changed one is saved first and stays in edit.
    if (editandoOuInserindo(item)) {
        Grava();
        if (item.state() == db::State::Browse) item.edit();
    }
    if (!Q_Localizacao_Bem.active())
        Q_Localizacao_Bem.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorDe(item, "SEQUENCIAL_ITEM_ENTRADA")}});
    DBGridLocalizacao->setFocus();
    Q_Localizacao_Bem.insert();
}

void TF_Nota_Entrada_Detalhe_Item::b_ExcluiHistoricoClick(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    if (editandoOuInserindo(item)) {
        Grava();
        if (item.state() == db::State::Browse) item.edit();
    }
    if (!Q_Localizacao_Bem.active() || Q_Localizacao_Bem.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    // A row still being typed is dropped, a stored one removed from the table.
    if (Q_Localizacao_Bem.state() == db::State::Insert)
        Q_Localizacao_Bem.cancel();
    else
        Q_Localizacao_Bem.del();
}

void TF_Nota_Entrada_Detalhe_Item::posicionaPaineisCodigo() {
    auto* linha = static_cast<QHBoxLayout*>(pnlPaineisCodigo->layout());
    const bool remessa = detalhe_->vRealizaApontamentoRetornoNotaRemessa == 1;
    QList<QFrame*> ordem{pnlCodigoProduto};
    if (remessa) ordem << pnlNotaSaida;
    ordem << pnlFabricante << pnlAplicacaoDireta;
    for (QFrame* p : {pnlCodigoProduto, pnlNotaSaida, pnlFabricante, pnlAplicacaoDireta}) linha->removeWidget(p);
    int i = 0;
    for (QFrame* p : ordem) linha->insertWidget(i++, p);
    pnlNotaSaida->setVisible(remessa);
    linha->activate();
}

} // namespace zelta
