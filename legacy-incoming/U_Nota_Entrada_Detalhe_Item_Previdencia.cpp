// The pension contribution an earlier incoming service item retains from its
// supplier: the switch that opens the panel, the REINF tax and service
// types, both retentions worked out by the server's routine, their totals
// and the processes that keep part of them back.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes_Tela.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QScopeGuard>

namespace zelta {

using core::Decimal;

namespace {

bool emEdicao(const db::DataSet& ds) { return ds.state() == db::State::Edit || ds.state() == db::State::Insert; }

QVariant valorDe(db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

Decimal decimalDe(db::DataSet& ds, const char* campo) { return db::values::toDecimal(valorDe(ds, campo)); }

void poe(db::DataSet& ds, const char* campo, const QVariant& valor) {
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    if (!f) return;
    if (valor.isNull()) {
        if (!f->isNull()) f->clear();
    } else if (f->isNull() || db::values::toDecimal(f->value()) != db::values::toDecimal(valor)) {
        f->setValue(valor);
    }
}

void poeTexto(db::DataSet& ds, const char* campo, const QVariant& valor) {
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    if (!f) return;
    if (valor.isNull()) {
        if (!f->isNull()) f->clear();
    } else if (f->isNull() || f->asString() != valor.toString()) {
        f->setValue(valor);
    }
}

// Open and typed (white), or closed and read only (button face).
void abreCampo(ui::DBEdit* e, bool sim) {
    e->setDataReadOnly(!sim);
    e->setEnabled(sim);
    PintaCampo(e, sim);
}

// The tax types of entries that retain the pension contribution and the
// invoice's entry category may use; the code narrows it to one.
constexpr const char* kTiposImposto =
    "SELECT /*PRG #1757*/ T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\", T.REINF_ALIQUOTA_PRINCIPAL, "
    "T.REINF_ALIQUOTA_CPRB, T.REINF_ALIQUOTA_15_ANOS, T.REINF_ALIQUOTA_20_ANOS, T.REINF_ALIQUOTA_25_ANOS, "
    "NVL(T.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS "
    "FROM ZELTA_FIS.TIPO_IMPOSTO T WHERE T.ENTRADA = 1 AND T.REINF_RETENCAO_PREVIDENCIARIA = 1 "
    "AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR (T.PERMITIR_TODAS_CATEGORIAS = 0 AND EXISTS "
    "(SELECT 1 FROM ZELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO "
    "AND C.SEQUENCIAL_CATEGORIA_ENTRADA = %1)))";

TF_PesquisaGlobal2& pesquisaPalavra() {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    return *F_PesquisaGlobal2;
}

} // namespace

void TF_Nota_Entrada_Detalhe_Item::LigaPrevidencia() {
    connect(chkPossuiContribuicao, &QCheckBox::clicked, this,
            [this] { ui::runGuarded(this, [&] { chkPossuiContribuicaoClick(chkPossuiContribuicao); }); });
    connect(chkLiberaRetencaoPrincipal, &QCheckBox::clicked, this,
            [this] { ui::runGuarded(this, [&] { chkLiberaRetencaoPrincipalClick(chkLiberaRetencaoPrincipal); }); });
    connect(chkLiberaRetencaoAdicional, &QCheckBox::clicked, this,
            [this] { ui::runGuarded(this, [&] { chkLiberaRetencaoAdicionalClick(chkLiberaRetencaoAdicional); }); });
    ui::bindClick(btnTipoImposto, this, &TF_Nota_Entrada_Detalhe_Item::btnTipoImpostoClick);
    ui::bindExit(edtTipoImposto, this, &TF_Nota_Entrada_Detalhe_Item::edtTipoImpostoExit);
    ui::bindClick(btnTipoServico, this, &TF_Nota_Entrada_Detalhe_Item::btnTipoServicoClick);
    ui::bindExit(edtTipoServico, this, &TF_Nota_Entrada_Detalhe_Item::edtTipoServicoExit);
    for (auto [edit, botao] : {std::pair{edtTipoImposto, btnTipoImposto}, std::pair{edtTipoServico, btnTipoServico}}) {
        ui::SpeedButton* b = botao;
        ui::bindKeyDown(edit, this, [this, b](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && previdenciaLigada_ && b->isEnabled()) b->click();
        });
    }
    // The bases and the subcontractors' retention, then the rates: both retentions again.
    for (ui::DBEdit* e : QList<ui::DBEdit*>{edtPrevBaseCalculo, edtPrevSubcontratado} + EditsBasesEspeciais +
                             EditsAliquotasPrevidencia)
        ui::bindExit(e, this, [this](QObject*) { calcularPrevidencia(); });
    for (ui::DBEdit* e : {edtPrincipalRetApurada, edtAdicionalApurada})
        ui::bindExit(e, this, [this](QObject*) { totalizarPrevidencia(); });
    ui::bindClick(lblDetalhesProcessoPrincipal, this, &TF_Nota_Entrada_Detalhe_Item::lblPrevProcessoPrincipalClick);
    ui::bindClick(lblDetalhesProcessoAdicional, this, &TF_Nota_Entrada_Detalhe_Item::lblPrevProcessoAdicionalClick);
    PageControl4->onChange = [this, anterior = PageControl4->onChange](QObject* sender) {
        if (anterior) anterior(sender);
        if (PageControl4->activePage() == TabPrevidencia) tbPrevidenciaShow(sender);
    };
}

void TF_Nota_Entrada_Detalhe_Item::chkPossuiContribuicaoClick(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    if (valorDe(detalhe_->Cabecalho(), "SITUACAO").toString() == QLatin1String("F")) {
        // The show arranges a closed note too: only a click is refused.
        if (mostrando_) return;
        throw Abort();
    }
    const bool possui = chkPossuiContribuicao->isChecked();
    habilitarPrevidencia(possui);
    if (possui && decimalDe(it, "PREV_BASE_CALCULO").isZero()) {
        Decimal base = decimalDe(it, "VALOR_MERCADORIA") + decimalDe(it, "DESPESAS_ACESSORIAS");
        if (!cbNaoConsideraDesconto->isChecked()) base = base - decimalDe(it, "DESCONTO_NOTA");
        poe(it, "PREV_BASE_CALCULO", base.toVariant());
    }
    chkLiberaRetencaoPrincipal->setEnabled(possui);
    chkLiberaRetencaoAdicional->setEnabled(possui);
}

void TF_Nota_Entrada_Detalhe_Item::habilitarPrevidencia(bool habilitado) {
    previdenciaLigada_ = habilitado;
    const bool aberta = NotaAberta();
    for (ui::SpeedButton* b : {btnTipoImposto, btnTipoServico}) b->setEnabled(habilitado);
    for (ui::SpeedButton* b : {lblDetalhesProcessoPrincipal, lblDetalhesProcessoAdicional})
        b->setEnabled(habilitado && aberta);
    for (ui::DBEdit* e : QList<ui::DBEdit*>{edtTipoImposto, edtTipoServico, edtPrevBaseCalculo, edtPrevSubcontratado} +
                             EditsBasesEspeciais)
        abreCampo(e, habilitado);
    for (QWidget* pai : std::initializer_list<QWidget*>{pnlPrevidencia, tsRetencaoPrincipal, tsRetencaoAdicional})
        for (QLabel* l : pai->findChildren<QLabel*>()) l->setEnabled(habilitado);
    // A released retention keeps its own edit's state.
    const auto retencao = [](ui::DBCheckBox* c, ui::DBEdit* e) {
        const bool livre = c->isChecked();
        e->setEnabled(livre);
        item::TCampoImpostoEdit(e).libera(livre);
    };
    retencao(chkLiberaRetencaoPrincipal, edtPrincipalRetApurada);
    retencao(chkLiberaRetencaoAdicional, edtAdicionalApurada);
    liberaAliquotasPrevidencia(habilitado && valorDe(detalhe_->Q_Item_Entrada, "PERMITIR_ALIQUOTAS_DIVERSAS").toInt() != 0);
}

void TF_Nota_Entrada_Detalhe_Item::liberaAliquotasPrevidencia(bool livres) {
    for (ui::DBEdit* e : EditsAliquotasPrevidencia) {
        e->setDataReadOnly(!livres);
        PintaCampo(e, livres);
    }
}

QString TF_Nota_Entrada_Detalhe_Item::tipoRetencaoPrevidencia(int tipo) {
    return tipo == 0 ? QStringLiteral("P") : QStringLiteral("A");
}

void TF_Nota_Entrada_Detalhe_Item::calcularPrevidencia() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    db::Query proc(DataBaseName(), QStringLiteral("strprcdCalculaPrevidencia"));
    proc.sql().setText(QStringLiteral(
        "BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA(:p_prev_base_calculo, :p_prev_aliquota, "
        ":p_valor_principal, :p_prev_base_15_anos, :p_prev_aliquota_15_anos, :p_prev_base_20_anos, "
        ":p_prev_aliquota_20_anos, :p_prev_base_25_anos, :p_prev_aliquota_25_anos, :p_valor_adicional); END;"));
    const auto entrada = [&](const char* parametro, const char* campo) {
        db::Parameter& p = proc.paramByName(QString::fromLatin1(parametro));
        p.setDataType(db::FieldType::Float);
        p.setValue(decimalDe(it, campo).toVariant());
    };
    entrada("p_prev_base_calculo", "PREV_BASE_CALCULO");
    entrada("p_prev_aliquota", "PREV_ALIQUOTA");
    entrada("p_prev_base_15_anos", "PREV_BASE_15_ANOS");
    entrada("p_prev_aliquota_15_anos", "PREV_ALIQUOTA_15_ANOS");
    entrada("p_prev_base_20_anos", "PREV_BASE_20_ANOS");
    entrada("p_prev_aliquota_20_anos", "PREV_ALIQUOTA_20_ANOS");
    entrada("p_prev_base_25_anos", "PREV_BASE_25_ANOS");
    entrada("p_prev_aliquota_25_anos", "PREV_ALIQUOTA_25_ANOS");
    for (const char* saida : {"p_valor_principal", "p_valor_adicional"}) {
        db::Parameter& p = proc.paramByName(QString::fromLatin1(saida));
        p.setDataType(db::FieldType::Float);
        p.setDirection(db::ParamDirection::InOut);
        p.setValue(0);
    }
    proc.execSql();
    if (!emEdicao(it)) return;
    // A retention the clerk typed (its box ticked) stays.
    if (!chkLiberaRetencaoPrincipal->isChecked())
        poe(it, "PREV_RETENCAO_PRINCIPAL", proc.paramByName(QStringLiteral("p_valor_principal")).value());
    if (!chkLiberaRetencaoAdicional->isChecked())
        poe(it, "PREV_RETENCAO_ADICIONAL", proc.paramByName(QStringLiteral("p_valor_adicional")).value());
    totalizarPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item::totalizarPrevidencia() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const Decimal principal = decimalDe(it, "PREV_RETENCAO_PRINCIPAL") - decimalDe(it, "PREV_RETENCAO_SUBCONTRATADO") -
                              decimalDe(it, "PREV_VALOR_PROCESSO_PRINCIPAL");
    const Decimal adicional = decimalDe(it, "PREV_RETENCAO_ADICIONAL") - decimalDe(it, "PREV_VALOR_PROCESSO_ADICIONAL");
    poe(it, "PREV_TOTAL_PRINCIPAL", principal.toVariant());
    poe(it, "PREV_TOTAL_ADICIONAL", adicional.toVariant());
    poe(it, "PREV_TOTAL_GERAL", (principal + adicional).toVariant());
}

void TF_Nota_Entrada_Detalhe_Item::chkLiberaRetencaoPrincipalClick(QObject*) {
    const bool livre = chkLiberaRetencaoPrincipal->isChecked();
    edtPrincipalRetApurada->setEnabled(livre);
    item::TCampoImpostoEdit(edtPrincipalRetApurada).libera(livre);
    if (!livre && MainTable) calcularPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item::chkLiberaRetencaoAdicionalClick(QObject*) {
    const bool livre = chkLiberaRetencaoAdicional->isChecked();
    edtAdicionalApurada->setEnabled(livre);
    item::TCampoImpostoEdit(edtAdicionalApurada).libera(livre);
    if (!livre && MainTable) calcularPrevidencia();
}

// --- Tax and service types ------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item::btnTipoImpostoClick(QObject*) {
    if (!previdenciaLigada_) return;
    // Only the category's number goes into the statement.
    const qint64 categoria = valorDe(detalhe_->Cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA").toLongLong();
    const QVariant escolhido = pesquisaPalavra().Open(
        QStringLiteral("SELECT \"Código\", \"Nome\" FROM (") + QString::fromLatin1(kTiposImposto).arg(categoria) +
            QStringLiteral(")"),
        1, 2, 1, pgWordSearch);
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (escolhido.isNull() || !emEdicao(it)) return;
    it.fieldByName("CODIGO_TIPO_IMPOSTO").setValue(escolhido);
    edtTipoImpostoExit(btnTipoImposto);
}

void TF_Nota_Entrada_Detalhe_Item::edtTipoImpostoExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const QVariant codigo = valorDe(it, "CODIGO_TIPO_IMPOSTO");
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        poeTexto(it, "DESCRICAO_TIPO_IMPOSTO", QVariant());
        return;
    }
    db::Query q(DataBaseName());
    q.open(QString::fromLatin1(kTiposImposto)
                   .arg(valorDe(detalhe_->Cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA").toLongLong()) +
               QStringLiteral(" AND T.CODIGO_TIPO_IMPOSTO = :CODIGO"),
           {{QStringLiteral("CODIGO"), codigo}});
    if (q.isEmpty()) {
        poeTexto(it, "DESCRICAO_TIPO_IMPOSTO", QVariant());
        ui::Dialogs::messageDlg(QStringLiteral("Código tipo imposto informado não foi encontrado.\r Verifique o "
                                               "cadastro de Tipo Imposto!"),
                                ui::mtWarning, ui::mbOK);
        if (edtTipoImposto->isVisible() && edtTipoImposto->isEnabled()) edtTipoImposto->setFocus();
        return;
    }
    poeTexto(it, "DESCRICAO_TIPO_IMPOSTO", q.fieldByName("Nome").value());
    const bool receitaBruta =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ PREVIDENCIA_SOBRE_RECEITA_BRU FROM ZELTA_MAT.FORNECEDOR "
                                         "WHERE CODIGO_FORNECEDOR = :FORNECEDOR"),
                          {{QStringLiteral("FORNECEDOR"), valorDe(detalhe_->Cabecalho(), "CODIGO_FORNECEDOR")}},
                          QVariant(), DataBaseName())
            .toInt() == 1;
    poe(it, "PREV_ALIQUOTA", q.fieldByName(receitaBruta ? "REINF_ALIQUOTA_CPRB" : "REINF_ALIQUOTA_PRINCIPAL").value());
    poe(it, "PREV_ALIQUOTA_15_ANOS", q.fieldByName("REINF_ALIQUOTA_15_ANOS").value());
    poe(it, "PREV_ALIQUOTA_20_ANOS", q.fieldByName("REINF_ALIQUOTA_20_ANOS").value());
    poe(it, "PREV_ALIQUOTA_25_ANOS", q.fieldByName("REINF_ALIQUOTA_25_ANOS").value());
    for (const char* c : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS",
                          "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
        if (valorDe(it, c).isNull()) poe(it, c, 0);
    const int diversas = int(q.fieldByName("PERMITIR_ALIQUOTAS_DIVERSAS").asInteger());
    poe(it, "PERMITIR_ALIQUOTAS_DIVERSAS", diversas);
    calcularPrevidencia();
    liberaAliquotasPrevidencia(diversas != 0);
}

void TF_Nota_Entrada_Detalhe_Item::tbPrevidenciaShow(QObject*) {
    liberaAliquotasPrevidencia(previdenciaLigada_ &&
                               valorDe(detalhe_->Q_Item_Entrada, "PERMITIR_ALIQUOTAS_DIVERSAS").toInt() != 0);
}

void TF_Nota_Entrada_Detalhe_Item::btnTipoServicoClick(QObject*) {
    if (!previdenciaLigada_) return;
    const QVariant escolhido = pesquisaPalavra().Open(
        QStringLiteral("SELECT /*PRG #1757*/ CODIGO \"Código\", DESCRICAO \"Descrição\" "
                       "FROM ZELTA_FIS.V_REINF_CLASSIFICACAO_SERVICOS ORDER BY CODIGO"),
        1, 2, 1, pgWordSearch);
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (escolhido.isNull() || !emEdicao(it)) return;
    it.fieldByName("CODIGO_TIPO_SERVICO").setValue(escolhido);
    edtTipoServicoExit(btnTipoServico);
}

void TF_Nota_Entrada_Detalhe_Item::edtTipoServicoExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const QVariant codigo = valorDe(it, "CODIGO_TIPO_SERVICO");
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        poeTexto(it, "DESCRICAO_TIPO_SERVICO", QVariant());
        return;
    }
    const QVariant descricao = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM ZELTA_FIS.V_REINF_CLASSIFICACAO_SERVICOS WHERE CODIGO = :CODIGO"),
        {{QStringLiteral("CODIGO"), codigo}}, QVariant(), DataBaseName());
    poeTexto(it, "DESCRICAO_TIPO_SERVICO", descricao);
    if (!descricao.isNull()) return;
    ui::Dialogs::messageDlg(QStringLiteral("Código tipo serviço informado não foi encontrado."), ui::mtWarning, ui::mbOK);
    if (edtTipoServico->isVisible() && edtTipoServico->isEnabled()) edtTipoServico->setFocus();
}

// --- Processes -------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item::lblPrevProcessoPrincipalClick(QObject*) {
    if (!previdenciaLigada_) return;
    db::Query& it = detalhe_->Q_Item_Entrada;
    abrirProcessosPrevidencia(0, QStringLiteral("PREV_VALOR_PROCESSO_PRINCIPAL"),
                              valorDe(it, "SEQUENCIAL_ITEM_ENTRADA").toDouble(),
                              valorDe(detalhe_->Cabecalho(), "CODIGO_EMPRESA").toDouble());
}

void TF_Nota_Entrada_Detalhe_Item::lblPrevProcessoAdicionalClick(QObject*) {
    if (!previdenciaLigada_) return;
    db::Query& it = detalhe_->Q_Item_Entrada;
    abrirProcessosPrevidencia(1, QStringLiteral("PREV_VALOR_PROCESSO_ADICIONAL"),
                              valorDe(it, "SEQUENCIAL_ITEM_ENTRADA").toDouble(),
                              valorDe(detalhe_->Cabecalho(), "CODIGO_EMPRESA").toDouble());
}

void TF_Nota_Entrada_Detalhe_Item::abrirProcessosPrevidencia(int tipo, const QString& campo, double item,
                                                               double empresa) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    // The processes hang on the stored item: it is saved first, the detail
    // window's own checks run once, and the row goes back to editing whatever happens.
    {
        const db::DataSet::Event eventoBefore = it.beforePost;
        const auto restaura = qScopeGuard([&] {
            it.beforePost = eventoBefore;
            if (it.active() && it.state() == db::State::Browse) it.edit();
        });
        it.beforePost = nullptr;
        detalhe_->BeforePostItemEntrada();
        Grava();
    }
    if (item == 0) item = valorDe(it, "SEQUENCIAL_ITEM_ENTRADA").toDouble();
    TF_Nota_Entrada_Detalhe_Item_Processos dialogo(nullptr, item, tipoRetencaoPrevidencia(tipo), empresa);
    dialogo.showModal();
    if (db::Field* f = it.findField(campo)) {
        const Decimal total = dialogo.valorTotalDosProcessos();
        if (f->isNull() || f->asDecimal() != total) f->setAsDecimal(total);
    }
    calcularPrevidencia();
}

} // namespace zelta
