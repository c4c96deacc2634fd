// "Dados XML" of the earlier family: the NF-e and CT-e go to its mapping forms.
#include "legacy-incoming/xmlimport/U_Dados_XML.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

QPointer<TF_Dados_XML> F_Dados_XML;

bool DadosXmlVisivel() { return F_Dados_XML && F_Dados_XML->isVisible(); }

TF_Dados_XML::TF_Dados_XML(QWidget* owner) : TF_Dados_XML_Base(QStringLiteral("F_Dados_XML"), owner) { fireCreate(); }

void TF_Dados_XML::aoPreparar() { F_Dados_XML = this; }

void TF_Dados_XML::importaNFe() {
    TF_Nota_Entrada_DE_PARA_Base* form = nullptr;
    try {
        const QString texto = textoNFe();
        const QString versao = retornaVersao(QString(), texto);
        if (versao == QLatin1String("2.00")) {
            auto* g1 = new TF_Nota_Entrada_DE_PARA_Produtos(this);
            g1->SetChaveNFe(edt_ChaveAcesso->text().trimmed());
            form = g1;
        } else if (versao == QLatin1String("3.10")) {
            form = new TF_Nota_Entrada_DE_PARA_Produtos_V2(this);
        } else if (versao == QLatin1String("4.00")) {
            form = new TF_Nota_Entrada_DE_PARA_Produtos_V3(this);
        } else {
            ui::Dialogs::messageDlg(
                QStringLiteral(
                    "Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!"),
                ui::mtWarning, ui::mbOK);
            abort();
        }
        form->XMLDocument1 = texto;
        form->ExecutaWS();
    } catch (const Abort&) {
        if (form) form->free();
        throw;
    } catch (const std::exception& e) {
        if (form) form->free();
        falha(QStringLiteral("Erro ao importar XML"), e);
    }
    const QString duplicada = notaComChave(chaveNFe(form->XMLDocument1));
    if (!duplicada.isEmpty()) {
        form->free();
        ui::Dialogs::messageDlg(duplicada, ui::mtError, ui::mbOK);
        abort();
    }
    if (!destinatarioConfere()) {
        ui::Dialogs::messageBox(QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."),
                                QStringLiteral("Erro"), ui::MB_ICONERROR | ui::MB_OK);
        form->free();
        abort();
    }
    const QVariant fornecedor = fornecedorDoEmitente(form->CNPJEmitente);
    if (fornecedor.isNull()) {
        form->free();
        ui::Dialogs::messageBox(QStringLiteral("Fornecedor não cadastrado"), QStringLiteral("Importação XML"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        abort();
    }
    form->codigo_fornecedor = fornecedor.toDouble();
    mostraDePara(form);
}

TF_Nota_Entrada_DE_PARA_Base* TF_Dados_XML::inicializaDePara(const QString& texto) {
    const QString versao = retornaVersao(texto, QString());
    TF_Nota_Entrada_DE_PARA_Base* form = nullptr;
    if (versao == QLatin1String("1.04"))
        form = new TF_Nota_Entrada_DE_PARA_Produtos(this);
    else if (versao == QLatin1String("4.00") || versao == QLatin1String("3.00"))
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
    try {
        form = inicializaDePara(texto);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        falha(QStringLiteral("Erro ao Recuperar XML do Cte! "), e);
    }
    mostraDePara(form);
}

void TF_Dados_XML::mostraDePara(TF_Nota_Entrada_DE_PARA_Base* form) {
    if (RGPTIPO->itemIndex() == 1) {
        const QString empresa = cnpjEmpresa();
        if (SomenteNumeros(form->CNPJEmitenteCTe) != empresa) {
            QString tomador = form->CNPJEmitenteCTe, cgc = empresa;
            ui::Dialogs::messageBox(QStringLiteral("CNPJ do Tomador (") + FormataCNPJ(tomador) +
                                        QStringLiteral(") não confere com a Empresa selecionada (") + FormataCNPJ(cgc) +
                                        u')',
                                    QStringLiteral("Erro"), ui::MB_ICONERROR | ui::MB_OK);
            form->free();
            abort();
        }
    }
    if (antesDeMostrar) antesDeMostrar(*form);
    ui::Dialogs::messageDlg(
        QStringLiteral(
            "Por favor, informe a data de entrada e a categoria de entrada da nota para que os itens sejam exibidos!"),
        ui::mtInformation, ui::mbOK);
    try {
        form->showModal();
    } catch (...) {
        form->free();
        throw;
    }
    form->free();
}

} // namespace zelta
