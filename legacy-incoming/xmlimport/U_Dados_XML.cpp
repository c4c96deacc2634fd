// "Dados XML" of the earlier family: an NF-e 3.10 or 4.00 and a CT-e of the
// later layouts go to the family's mapping forms; an NF-e 2.00 and a CT-e
// 1.04 go to the import window of their generation in the registry.
#include "legacy-incoming/xmlimport/U_Dados_XML.h"

#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

// A QPointer goes back to null when the window is destroyed, so a reader must test it before use,
// as DadosXmlVisivel does.
QPointer<TF_Dados_XML> F_Dados_XML;

bool DadosXmlVisivel() { return F_Dados_XML && F_Dados_XML->isVisible(); }

namespace {

// The layouts the family's own forms do not read.
bool primeiraGeracao(const QString& especie, const QString& versao) {
    return GeracaoDaVersaoXml(especie, versao) == GeracaoDeParaXml::NFe200CTe104;
}

void informaDataECategoria() {
    ui::Dialogs::messageDlg(
        QStringLiteral(
            "Por favor, informe a data de entrada e a categoria de entrada da nota para que os itens sejam exibidos!"),
        ui::mtInformation, ui::mbOK);
}

} // namespace

// fireCreate runs in this constructor's body because virtual calls made while the base is still
// being constructed would not reach this class's overrides.
TF_Dados_XML::TF_Dados_XML(QWidget* owner) : TF_Dados_XML_Base(QStringLiteral("F_Dados_XML"), owner) { fireCreate(); }

void TF_Dados_XML::aoPreparar() { F_Dados_XML = this; }

// Loads the XML into one of two holders, then checks the supplier and shows the window. Past the
// try block exactly one is set: janela for the first generation, form for the others. janela frees
// itself; form is a raw pointer that each error path must free.
void TF_Dados_XML::importaNFe() {
    TF_Nota_Entrada_DE_PARA_Base* form = nullptr;
    std::unique_ptr<JanelaDeParaXml> janela;
    QString chave;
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
        chave = chaveNFe(texto);
        if (primeiraGeracao(QStringLiteral("NFE"), versao)) {
            janela = inicializaDeParaXml(texto, QStringLiteral("NFE"), chave);
        } else {
            // An empty version and the first generation are already handled here, so "3.10" takes
            // V2 and the rest, such as "4.00", takes V3.
            if (versao == QLatin1String("3.10"))
                form = new TF_Nota_Entrada_DE_PARA_Produtos_V2(this);
            else
                form = new TF_Nota_Entrada_DE_PARA_Produtos_V3(this);
            // The text must be in place before ExecutaWS runs, and CNPJEmitente is read only
            // afterwards.
            form->XMLDocument1 = texto;
            form->ExecutaWS();
        }
    } catch (const Abort&) {
        if (form) form->free();
        throw;
    } catch (const std::exception& e) {
        if (form) form->free();
        // This call must not return: form has just been freed and the code below would use it.
        falha(QStringLiteral("Erro ao importar XML"), e);
    }
    if (janela) {
        janela->setCodigoFornecedor(confereNFe(chave, janela->CNPJEmitente()));
        mostraDeParaXml(*janela);
        return;
    }
    try {
        form->codigo_fornecedor = confereNFe(chave, form->CNPJEmitente);
    } catch (...) {
        form->free();
        throw;
    }
    // Ownership of form passes to mostraDePara, which frees it on success and on error.
    mostraDePara(form);
}

// The caller owns the returned form. The text goes in retornaVersao's first argument here, while
// importaNFe uses the second.
TF_Nota_Entrada_DE_PARA_Base* TF_Dados_XML::inicializaDePara(const QString& texto) {
    const QString versao = retornaVersao(texto, QString());
    TF_Nota_Entrada_DE_PARA_Base* form = nullptr;
    // "3.00" and "4.00" open V3; any other result, even an empty one, falls to V2.
    if (versao == QLatin1String("4.00") || versao == QLatin1String("3.00"))
        form = new TF_Nota_Entrada_DE_PARA_Produtos_V3(this);
    else
        form = new TF_Nota_Entrada_DE_PARA_Produtos_V2(this);
    try {
        form->XMLDocument1 = texto;
        form->ExecutaWS();
    } catch (...) {
        form->free();
        throw;
    }
    return form;
}

void TF_Dados_XML::importaCTe(const QString& texto) {
    TF_Nota_Entrada_DE_PARA_Base* form = nullptr;
    std::unique_ptr<JanelaDeParaXml> janela;
    try {
        if (primeiraGeracao(QStringLiteral("CTE"), retornaVersao(texto, QString())))
            janela = inicializaDeParaXml(texto, QStringLiteral("CTE"), chaveCTe());
        else
            form = inicializaDePara(texto);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        falha(QStringLiteral("Erro ao Recuperar XML do Cte! "), e);
    }
    if (janela)
        mostraDeParaXml(*janela);
    else
        mostraDePara(form);
}

void TF_Dados_XML::mostraDePara(TF_Nota_Entrada_DE_PARA_Base* form) {
    try {
        // Item 1 is the CT-e choice; its check comes before anything is shown, and an exception
        // from it skips the dialog.
        if (RGPTIPO->itemIndex() == 1) confereTomadorCTe(form->CNPJEmitenteCTe);
        if (antesDeMostrar) antesDeMostrar(*form);
        informaDataECategoria();
        form->showModal();
    } catch (...) {
        form->free();
        throw;
    }
    form->free();
}

// The caller keeps ownership through its unique_ptr. The antesDeMostrar hook is not run on this
// path, as it takes the other form type.
void TF_Dados_XML::mostraDeParaXml(JanelaDeParaXml& janela) {
    if (RGPTIPO->itemIndex() == 1) confereTomadorCTe(janela.CNPJTomadorCTe());
    informaDataECategoria();
    janela.Mostra();
}

} // namespace zelta
