// "Dados XML" of the current incoming family: routes the document to the
// mapping window of its generation.
#include "incoming/list/U_Dados_XML_Novo.h"

#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

// Both imports build the mapping window inside a try block and show it after the block, so falha
// reports only failures in preparing the document. An Abort passes through without that message. A
// local pointer owns the window, which is destroyed when the import returns.
QPointer<TF_Dados_XML_Novo> F_Dados_XML_Novo;

TF_Dados_XML_Novo::TF_Dados_XML_Novo(QWidget* owner) : TF_Dados_XML_Base(QStringLiteral("F_Dados_XML_Novo"), owner) {
    // A QPointer turns null by itself when its window is destroyed, so the destructor has nothing
    // to clear.
    F_Dados_XML_Novo = this;
    fireCreate();
}

TF_Dados_XML_Novo::~TF_Dados_XML_Novo() = default;

void TF_Dados_XML_Novo::importaNFe() {
    std::unique_ptr<JanelaDeParaXml> janela;
    try {
        const QString texto = textoNFe();
        const QString versao = retornaVersao(QString(), texto);
        if (versao.isEmpty()) {
            ui::Dialogs::messageDlg(
                QStringLiteral(
                    "Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!"),
                ui::mtWarning, ui::mbOK);
            abort();
        }
        confereDocumentoNFe(texto);
        janela = inicializaDeParaXml(texto, QStringLiteral("NFE"), chaveNFe(texto));
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // falha has to throw: janela is still null here and is dereferenced right after the block.
        falha(QStringLiteral("Erro ao importar XML"), e);
    }
    // The issuer's CNPJ comes from the window, so this check must follow its creation.
    janela->setCodigoFornecedor(confereNFe(ChaveDeParaXml(), janela->CNPJEmitente()));
    janela->Mostra();
}

void TF_Dados_XML_Novo::importaCTe(const QString& texto) {
    std::unique_ptr<JanelaDeParaXml> janela;
    try {
        janela = inicializaDeParaXml(texto, QStringLiteral("CTE"), chaveCTe());
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        falha(QStringLiteral("Erro ao Recuperar XML do Cte! "), e);
    }
    janela->Mostra();
}

} // namespace zelta
