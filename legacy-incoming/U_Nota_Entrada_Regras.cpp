// The earlier incoming-invoice header's save rules as this family runs them
// (the shared list set for this family; a refusal gives back what the rules
// set), and the walk of a complement chain.
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/RegrasGravacaoNotaEntrada.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_p.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

namespace {

// The columns the rules may set on their way; a refused post gives them back.
const char* const kCamposAjustados[] = {"FORMA_CALCULO_DIFAL", "CHAVE_ACESSO_NFE", "ORIGEM",          "CODIGO_OBJETO_CUSTO",
                                        "SITUACAO",            "NOTA_ENTRADA",     "ID_CONTROLE_TIMBRADO", "DATA_VALIDADE",
                                        "DATA_ENTRADA"};

} // namespace

TRetornoNFOrigem TF_Nota_Entrada::BuscaNFOrigem(const TRetornoNFOrigem& nota) {
    return notaentrada::BuscaNFOrigem(nota);
}

bool TF_Nota_Entrada::ModeloDocumentoEletronico() {
    const QVariant modelo = Q_Nota_Entrada.fieldByName("ID_MODELO_DOCUMENTO_EFD").value();
    if (modelo.isNull()) return false;
    const int eletronico = BuscaValor(QStringLiteral("ZELTA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ELETRONICO"),
                                      QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), QString(), modelo)
                               .toInt();
    if (eletronico != 1) return false;
    const TF_Nota_Entrada_Detalhe* d = detalhe();
    return d && d->DBEdit_ChaveAcessoNFe->isEnabled();
}

void TF_Nota_Entrada::Q_Nota_EntradaBeforePost(db::DataSet&) {
    // What the rules change before one of them refuses must not stay behind:
    // the clerk finds the row exactly as typed.
    QHash<QString, QVariant> digitado;
    for (const char* nome : kCamposAjustados)
        if (db::Field* f = Q_Nota_Entrada.findField(QString::fromLatin1(nome))) digitado.insert(f->fieldName(), f->value());
    bool concluido = false;
    auto restaura = qScopeGuard([&] {
        if (concluido) return;
        for (auto it = digitado.cbegin(); it != digitado.cend(); ++it) {
            db::Field& f = Q_Nota_Entrada.fieldByName(it.key());
            if (f.value() != it.value()) f.setValue(it.value());
        }
    });
    ValidaAntesDeGravar();
    concluido = true;
}

void TF_Nota_Entrada::ValidaAntesDeGravar() {
    db::Query& n = Q_Nota_Entrada;
    auto campo = [&n](const char* nome) -> db::Field& { return n.fieldByName(nome); };
    TF_Nota_Entrada_Detalhe* d = detalhe();

    notaentrada::ContextoGravacao c{n, Q_ConfigZelta};
    c.abreConfiguracao = true;
    c.empresa = EmpresaSelecionada();
    c.fluxoEntrada = vFluxoEntrada;
    c.utilizaNfe = utiliza_nfe;
    c.tipoAmbiente = tipo_ambiente;
    c.importadaApi = !campo("IMPORTACAO_QUORVANE_API").isNull();
    c.documentoDaPropriedadeRural = true;
    c.complementoDeSiRecusa = true;
    c.origemComplementoRecusa = true;
    c.contaAusenteMantemObjeto = true;
    c.documentoEletronico = [this] { return ModeloDocumentoEletronico(); };
    if (d) {
        c.janela = d;
        c.fechada = d->b_conferir_nota->text() == QLatin1String("&Reabrir Nota");
        c.erroChaveSefaz = d->ErroChaveAcessoSefaz;
        c.produtorRural = d->vNFE_Produtor_Rural;
        c.faltaParte = d->DBEdit1->text().trimmed().isEmpty();
        c.rotuloParte = d->Label1->text();
        c.validarEmissaoCompra = d->validar_emissao_compra();
        c.contratoDespesa = d->contrato_despesa;
        c.validaOrdemCompraAnimais = d->valida_ordem_compra_animais;
        // The order typed on the header, or those the detail window lists.
        c.faltamOrdensAnimais = [d, &campo] {
            return campo("ID_ORDEM_COMPRA_ANIMAL").isNull() &&
                   (!d->qryOrdCompAnimais.active() || d->qryOrdCompAnimais.isEmpty());
        };
        c.situacaoNfe = [d](double nota) { return d->retornaSituacaoNfe(nota); };
        c.proximoNumero = [d](const QVariant& empresa, const QString& tipo) {
            return d->ProximoNumeroNFe(empresa, tipo);
        };
        c.focoParte = d->DBEdit1;
        c.focoModelo = d->DBEdtModeloDocumento;
        c.focoChave = d->DBEdit_ChaveAcessoNFe;
        c.focoSerie = d->DBEdit3;
        c.mostraPaginaModelo = [d] { d->PageControl1->setActivePage(d->TabSheetDados); };
        c.antesDaRecusaChave = [d] { d->PageControl1->setActivePage(d->TabSheetDados); };
        if (d->plano_contas_unificado == 1) {
            c.contaContabil = [d, &campo]() -> db::Query& {
                d->verifica_conta_contabil(campo("CODIGO_EMPENHO").value());
                return d->Q_ContaContabil;
            };
            c.objetoCustoPermitido = [&campo](db::Query&) {
                return db::Query::scalar(QString::fromUtf8(notaentradaantiga::kSqlObjetoCustoDaConta),
                                         {{QStringLiteral("OBJETO"), campo("CODIGO_OBJETO_CUSTO").value()},
                                          {QStringLiteral("CONTA"), campo("CODIGO_EMPENHO").value()}},
                                         0)
                    .toInt();
            };
            c.empenhoValido = [&campo] {
                return db::Query::scalar(QString::fromUtf8(notaentradaantiga::kSqlEmpenhoValido),
                                         {{QStringLiteral("EMPENHO"), campo("CODIGO_EMPENHO").value()},
                                          {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()}},
                                         0)
                    .toInt();
            };
        }
    }
    if (!notaentrada::AplicaRegrasGravacao(c)) abort();
}

} // namespace zelta
