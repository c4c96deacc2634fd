// Taxation of the incoming note (generation and removal), the helpers the due
// dates and the closing use, the defaults of a new payable title, the item
// taxes recomputed from the header's values and the change of issuer.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/detail/FechamentoNotaEntrada.h"
#include "incoming/detail/TitulosPagarNota.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "platform/ui/DataControls.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/GuardedWrite.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

using detalhe_entrada::editando;
using detalhe_entrada::executa;

// --- Taxation ---------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_gera_tributacaoClick(QObject*) {
    const QVariant chave = !SequenceNotaEntradaImportacao.isNull()
                               ? SequenceNotaEntradaImportacao
                               : nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    // Rows typed by hand stay; the server rebuilds its own from the items.
    detalhe_entrada::GeraTributacaoNota(chave, DataBaseName());
    AtualizaGridsTributacao();
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick(QObject*) {
    if (!b_exclui_tributacao->isEnabled()) return;
    if (!Q_Grid_Tributacao.active() || Q_Grid_Tributacao.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Não existe Tributação gerada para ser removida!"), QStringLiteral(".:: Advertência ::."),
                                ui::MB_ICONWARNING);
        return;
    }
    ExcluiRegistro(Q_Grid_Tributacao);
    AtualizaGridsTributacao();
    PageControl1Change(this);
}

void TF_Nota_Entrada_Detalhe_Novo::abreGridTributacao() {
    const db::Query& n = nota();
    Q_Grid_Tributacao.open(
        {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
         {QStringLiteral("FRETE"), n.fieldByName("EH_FRETE").asInteger() != 0 ? 1 : 0}});
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaGridsTributacao() {
    const QVariant chave = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    // Both grids are reloaded even without a CFOP, so they never show another note's rows.
    abreGridTributacao();
    Q_Outra_Tributacao.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave},
                             {QStringLiteral("CODIGO_PAIS"), PaisEmpresaNota()},
                             {QStringLiteral("FRETE"), nota().fieldByName("EH_FRETE").asInteger() != 0 ? 1 : 0}});
    const QString texto = Edit1->currentText().trimmed();
    b_gera_tributacao->setEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    // The first row's CFOP becomes the tab's and goes through the CFOP checks;
    // a CFOP left in the field is checked (again) as well.
    if (!Q_Grid_Tributacao.isEmpty()) {
        Edit1->setEditText(Q_Grid_Tributacao.fieldByName("CODIGO_NATUREZA_OPERACAO").asString());
        Edit1Exit(Edit1);
    }
    if (!Edit1->currentText().trimmed().isEmpty()) Edit1Exit(Edit1);
}

QString TF_Nota_Entrada_Detalhe_Novo::Observacao_Imposto(const QVariant& Codigo_empresa, const QVariant& Tipo_Tributacao,
                                                         const QVariant& Tipo_Imposto, const QVariant& natureza) {
    return detalhe_entrada::ObservacaoImposto(natureza, Tipo_Imposto, Tipo_Tributacao, Codigo_empresa, DataBaseName());
}

core::Decimal TF_Nota_Entrada_Detalhe_Novo::ValorNotaTransferenciaICMS(double SequencialNotaEntrada) {
    return detalhe_entrada::ValorNotaTransferenciaICMS(SequencialNotaEntrada, DataBaseName());
}

namespace {

// Links an advance to the note only while it is still settled, as the list
// read it; false, with nothing written, for one whose settlement another
// clerk reversed meanwhile (it is left out, as the list would leave it now).
bool LigaAdiantamentoLiquidado(const QVariant& titulo, double nota) {
    db::Query liga(DataBaseName());
    liga.sql().setText(QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                      "WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO AND DATA_BAIXA IS NOT NULL"));
    liga.paramByName(QStringLiteral("NOTA")).setValue(nota);
    liga.paramByName(QStringLiteral("TITULO")).setValue(titulo);
    liga.execSql();
    return liga.rowsAffected() == 1;
}

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::VinculaAdiantamentosOrdemCompra(db::Query& ordens, db::Query& adiantamentos,
                                                                   const core::Decimal& valor, double chave) {
    core::Decimal pago;
    for (int i = 0; i < ordens.rowCount(); ++i) {
        const auto [ano, numero] = ordens.atRow(i, [&ordens] {
            return std::make_pair(ordens.fieldByName("ANO_ORDEM_COMPRA").asInteger(),
                                  ordens.fieldByName("NUMERO_ORDEM_COMPRA").asInteger());
        });
        const QVariant soma = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ SUM(VALOR_PAGO) FROM ZELTA_MAT.VENCIMENTOS_NOTA "
                                                               "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                                                {{QStringLiteral("NOTA"), chave}});
        if (!soma.isNull()) pago = core::Decimal::fromVariant(soma);
        if (pago >= valor) continue;
        adiantamentos.setFilter(QStringLiteral("ano_ordem_compra = %1 and numero_ordem_compra = %2").arg(ano).arg(numero));
        adiantamentos.setFiltered(true);
        if (!adiantamentos.isEmpty() && !adiantamentos.fieldByName("data_baixa").isNull() &&
            LigaAdiantamentoLiquidado(adiantamentos.fieldByName("SEQUENCIAL_TITULO_PAGAR").value(), chave)) {
            const QVariant titulo = adiantamentos.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
            // The part of the advance this note uses counts as paid, so the titles added next only ask for the rest.
            executa(
                QStringLiteral(
                    R"(INSERT /*PRG #1754*/ INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR,
       CODIGO_FORNECEDOR, VALOR_PAGO)
SELECT :NOTA, T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_FORNECEDOR,
       LEAST(NVL(T.VALOR, 0) - NVL((SELECT SUM(V.VALOR_PAGO) FROM ZELTA_MAT.VENCIMENTOS_NOTA V
                                     WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                                       AND V.SEQUENCIAL_NOTA_ENTRADA <> :NOTA), 0), :FALTA)
  FROM ZELTA_FIN.TITULO_PAGAR T
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V
                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND V.SEQUENCIAL_TITULO_PAGAR = :TITULO))"),
                {{QStringLiteral("NOTA"), chave},
                 {QStringLiteral("TITULO"), titulo},
                 {QStringLiteral("FALTA"), (valor - pago).toVariant()}});
            const core::Decimal vinculado = core::Decimal::fromVariant(db::Query::scalar(
                QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(VALOR_PAGO), 0) "
                               "FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                               "AND SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                {{QStringLiteral("NOTA"), chave}, {QStringLiteral("TITULO"), titulo}}, 0));
            ui::Dialogs::messageDlg(
                QStringLiteral(
                    "Atenção! Adiantamento gerado a partir da Ordem de Compra %1/%2 incluído automaticamente.\r"
                    "Título: %3 Valor Compensado: %4")
                    .arg(ano)
                    .arg(numero)
                    .arg(adiantamentos.fieldByName("NUMERO_TITULO").asString())
                    .arg(vinculado.toString(2)),
                ui::mtInformation, ui::mbOK);
        }
        adiantamentos.setFiltered(false);
        adiantamentos.setFilter(QString());
        adiantamentos.close();
        adiantamentos.open();
    }
}

QString TF_Nota_Entrada_Detalhe_Novo::SugereVencimento(bool ordemCompra) {
    const db::Query& n = nota();
    return detalhe_entrada::DataPrimeiroVencimento(ordemCompra, n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(),
                                                   n.fieldByName("DATA_EMISSAO").asDateTime().date(),
                                                   n.fieldByName("CODIGO_EMPRESA").value());
}

bool TF_Nota_Entrada_Detalhe_Novo::ExisteInventarioPosterior(const QString& operacao) {
    return detalhe_entrada::AvisaInventarioPosterior(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(), operacao,
                                                     false, DataBaseName());
}

QString TF_Nota_Entrada_Detalhe_Novo::DescricaoSituacaoSefaz(const QString& situacao) {
    if (situacao == QLatin1String("A")) return QStringLiteral("AUTORIZADA");
    if (situacao == QLatin1String("C")) return QStringLiteral("CANCELADA");
    return QStringLiteral("DENEGADA");
}

QString TF_Nota_Entrada_Detalhe_Novo::UFPorOrgaoSefaz(int codigo) {
    return db::Query::scalar(QStringLiteral("select uf from zelta_mat.estado where codigo_orgao_sefaz = :pcodigo_orgao_sefaz"),
                             {{QStringLiteral("pcodigo_orgao_sefaz"), codigo}}, QString())
        .toString();
}

// --- Payable titles ------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterInsert() {
    db::Query& t = Q_Titulo_Pagar;
    const db::Query& n = nota();
    auto de = [&n](const char* c) { return n.fieldByName(c).value(); };
    auto poe = [&t](const char* c, const QVariant& v) { t.fieldByName(c).setValue(v); };
    poe("SEQUENCIAL_TITULO_PAGAR",
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ ZELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL SEQUENCIAL FROM DUAL")));
    poe("SEQUENCIAL_NOTA_ENTRADA", de("SEQUENCIAL_NOTA_ENTRADA"));
    poe("CODIGO_EMPRESA", de("CODIGO_EMPRESA"));
    poe("CODIGO_FORNECEDOR", de("CODIGO_FORNECEDOR"));
    poe("DATA_EMISSAO", de("DATA_ENTRADA"));
    poe("CODIGO_INDICE", 1);
    poe("ORIGEM", QStringLiteral("M"));
    poe("VALOR", de("VALOR_TOTAL"));
    const QString numero = n.fieldByName("NOTA_ENTRADA").asString();
    const db::Field& complemento = n.fieldByName("NUMERO_COMPLEMENTO");
    poe("NUMERO_TITULO", complemento.isNull() || complemento.asString().isEmpty() ? numero
                                                                                   : numero + QStringLiteral(" a ") + complemento.asString());
    poe("NUMERO_TITULO_BANCO", numero);
    Q_Empenho.open({{QStringLiteral("CODIGO_FORNECEDOR"), de("CODIGO_FORNECEDOR")}});
    poe("CODIGO_EMPENHO", Q_Empenho.isEmpty() ? QVariant() : Q_Empenho.fields().first()->value());
    QVariant especie = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ E.SEQUENCIAL_ESPECIE_TITULO "
                                                        "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C, ZELTA_FIN.ESPECIE_TITULO E "
                                                        "WHERE E.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO "
                                                        "AND C.CODIGO_CATEGORIA = :CATEGORIA"),
                                         {{QStringLiteral("CATEGORIA"), de("SEQUENCIAL_CATEGORIA_ENTRADA")}});
    if (especie.isNull())
        especie = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ SEQUENCIAL_ESPECIE_DEFAULT FROM ZELTA_MAT.PARAMETRO_MATERIAIS "
                                                   "WHERE CODIGO_EMPRESA = :EMPRESA"),
                                    {{QStringLiteral("EMPRESA"), de("CODIGO_EMPRESA")}});
    poe("SEQUENCIAL_ESPECIE_TITULO", especie.isNull() ? QVariant(1) : especie);
    // The commitment of the first delivered order whose requisition has one.
    db::Query& ordens = Q_Ordem_Compra_Entregue;
    for (int i = 0; ordens.active() && i < ordens.rowCount(); ++i) {
        const auto [ano, numeroOrdem] = ordens.atRow(i, [&ordens] {
            return std::make_pair(ordens.fieldByName("ANO_ORDEM_COMPRA").value(),
                                  ordens.fieldByName("NUMERO_ORDEM_COMPRA").value());
        });
        const QVariant empenho = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ ZELTA_MAT.F_EMPENHO_SOLICITACAO(:NUMERO, :ANO) FROM DUAL"),
                                                   {{QStringLiteral("NUMERO"), numeroOrdem}, {QStringLiteral("ANO"), ano}});
        if (!empenho.isNull()) {
            poe("CODIGO_EMPENHO", empenho);
            break;
        }
    }
}

// --- Issuer change ----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::AlteraEmitente() {
    db::Query& n = nota();
    const QVariant entidade = n.fieldByName("ID_ENTIDADE").value();
    if (entidade.isNull()) return;
    db::Query transportadora(DataBaseName());
    transportadora.open(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_TRANSPORTADORA SEQUENCIAL_TRANSPORTADORA, NOME RAZAO_SOCIAL "
                                       "FROM ZELTA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ENTIDADE ORDER BY CODIGO_TRANSPORTADORA"),
                        {{QStringLiteral("ENTIDADE"), entidade}});
    if (transportadora.isEmpty()) return;
    if (n.fieldByName("SEQUENCIAL_TRANSPORTADORA").value() ==
        transportadora.fieldByName("SEQUENCIAL_TRANSPORTADORA").value())
        return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    if (!editando(n)) n.edit();
    n.fieldByName("SEQUENCIAL_TRANSPORTADORA")
        .setValue(transportadora.fieldByName("SEQUENCIAL_TRANSPORTADORA").value());
    n.fieldByName("RAZAO_SOCIAL").setValue(transportadora.fieldByName("RAZAO_SOCIAL").value());
}

// --- Typed ICMS/IPI rows ------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick(QObject*) {
    if (!b_adiciona_tributacao->isEnabled()) return;
    if (Edit1->currentText().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe a Natureza de Operação!"), ui::mtError, ui::mbOK);
        Edit1->setFocus();
        return;
    }
    db::Query& n = nota();
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    Grava();
    n.edit();
    F_Tributacao->rtipoimposto->setEnabled(true);
    F_Tributacao->PnlTributacao->setVisible(true);
    if (!Q_Grid_Tributacao.active()) abreGridTributacao();
    F_Tributacao->NovoRegistro(Q_Grid_Tributacao);
    PageControl1Change(PageControl1);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Grid_TributacaoAfterInsert() {
    db::Query& t = Q_Grid_Tributacao;
    t.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").setValue(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_TRIBUTACAO_ENTRADA")));
    t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    for (const char* c : {"IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
        t.fieldByName(c).setValue(0);
    t.fieldByName("ORIGEM").setValue(QStringLiteral("M"));
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Grid_TributacaoBeforePost() {
    db::Query& t = Q_Grid_Tributacao;
    const int natureza = Edit1->currentText().trimmed().toInt();
    t.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(natureza);
    if (db::Field* f = t.findField(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))) f->setValue(Label32->text());
    // The treatment's text as the grid shows it; a substitution row keeps its own.
    static const char* const textos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
    const int tipo = t.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger();
    if (tipo >= 1 && tipo <= 4)
        if (db::Field* f = t.findField(QStringLiteral("DESCRICAO_TRIBUTACAO"))) f->setValue(QString::fromUtf8(textos[tipo - 1]));
    if (t.fieldByName("OBSERVACOES").isNull() && t.state() == db::State::Insert)
        t.fieldByName("OBSERVACOES")
            .setValue(Observacao_Imposto(nota().fieldByName("CODIGO_EMPRESA").value(), F_Tributacao->cx->value(),
                                         F_Tributacao->rtipoimposto->value(), natureza));
}

} // namespace zelta
