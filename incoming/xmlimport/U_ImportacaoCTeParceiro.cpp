#include "incoming/xmlimport/U_ImportacaoCTeParceiro.h"

#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/xmlimport/U_RegraImpostoEntrada.h"
#include "integration/partner-tms/window/ImportacaoCTeMultiCTe.h"
#include "platform/core/Exception.h"

#include <QPointer>
#include <QScopeGuard>
#include <memory>

namespace zelta {

namespace {

// CT-e of layouts 2.00, 3.00 and 4.00 share what the import reads (issuer,
// parties, service value, ICMS, documents, invoice): the one reader serves
// them all, filled and saved as a clerk would, with the batch switch on so
// that every refusal raises its text.
void importaCTe(QWidget* dono, const CTeParaImportar& c) { ImportaCTeParceiro(dono, c, nullptr); }

const ImportadorCTeMultiCTe kImportador{&ImpostoEntradaAutomaticoAtivo, &RetornaInicioImpostoEntradaAuto, &importaCTe};

} // namespace

void ImportaCTeParceiro(QWidget* dono, const CTeParaImportar& c, TF_Nota_Entrada_Novo* listaAberta) {
    // The list window exists while the import saves, as when a clerk imports
    // from it; the clerk's own list and import windows stay what they were.
    const QPointer<TF_Nota_Entrada_Novo> listaAnterior = F_Nota_Entrada_Novo;
    const QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> janelaAnterior = F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    const auto restaura = qScopeGuard([&] {
        ImportacaoEmLote = false;
        F_Nota_Entrada_Novo = listaAnterior;
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = janelaAnterior;
    });
    std::unique_ptr<TF_Nota_Entrada_Novo> lista;
    if (listaAberta) {
        F_Nota_Entrada_Novo = listaAberta;
    } else {
        lista = std::make_unique<TF_Nota_Entrada_Novo>(dono);
        F_Nota_Entrada_Novo = lista.get();
        lista->FormShow(nullptr);
    }

    const auto janela = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(dono);
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = janela.get();
    janela->CodigoEmpresa = c.codigoEmpresa;
    janela->UfEmpresa = c.ufEmpresa;
    janela->nChaveAcesso = c.chaveAcesso;
    janela->nEspecie = QStringLiteral("CTE");
    ImportacaoEmLote = true;
    janela->XMLDocument1 = c.xml;
    janela->ExecutaWS(QStringLiteral("CTE"));
    janela->HabilitaDesabilitaImpostoEntradaAutomatico();
    janela->CarregaDadosNotaFiscal();
    janela->edt_DataEmi->setDate(c.emissao);
    janela->edt_Data->setDate(c.entrada);
    // The entry date just given decides whether the automatic rules apply.
    janela->HabilitaDesabilitaImpostoEntradaAutomatico();
    janela->edt_CategoriaEntrada->setText(QString::number(qint64(c.categoria)));
    janela->edt_CategoriaEntradaExit(janela->edt_CategoriaEntrada);
    janela->MultiCte_CONTA = c.conta;
    janela->MultiCte_OBJETO_CUSTO = c.objetoCusto;
    janela->MultiCte_DESCR_CONTA_CONTABIL_MC = c.descricaoConta;
    janela->MultiCte_DESCR_OBJETO_CUSTO_MC = c.descricaoObjetoCusto;
    janela->B_GravaClick(nullptr);
}

void ImportaCTeMultiCTeV2(TF_Nota_Entrada_Novo*, const CTeParaImportar&) {
    // The CT-e 2.00 / NF-e 3.10 import window cannot yet be driven unattended.
    throw Exception(QStringLiteral("A importação do CTe 4.00 pela janela \"Importação de XML CTe 2.00 e NFe 3.10\" "
                                   "ainda não está disponível."));
}

void RegistraImportacaoCTeParceiro() { RegistraImportadorCTeMultiCTe(&kImportador); }

} // namespace zelta
