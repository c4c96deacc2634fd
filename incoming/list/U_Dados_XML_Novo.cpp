// "Dados XML" of the current incoming family: routes the document to the
// mapping window of its generation.
#include "incoming/list/U_Dados_XML_Novo.h"

#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

QPointer<TF_Dados_XML_Novo> F_Dados_XML_Novo;

TF_Dados_XML_Novo::TF_Dados_XML_Novo(QWidget* owner) : TF_Dados_XML_Base(QStringLiteral("F_Dados_XML_Novo"), owner) {
    F_Dados_XML_Novo = this;
    fireCreate();
}

TF_Dados_XML_Novo::~TF_Dados_XML_Novo() = default;

QString TF_Dados_XML_Novo::EspecieDeParaXml() const {
    return RGPTIPO->itemIndex() == 1 ? QStringLiteral("CTE") : QStringLiteral("NFE");
}

std::unique_ptr<JanelaDeParaXml> TF_Dados_XML_Novo::inicializaDePara(const QString& sXML, const QString& sEspecie) {
    const QString versao = sEspecie == QLatin1String("CTE") ? dadosxml::VersaoCTe(sXML) : dadosxml::VersaoNFe(sXML);
    textoDocumento_ = sXML;
    std::unique_ptr<JanelaDeParaXml> janela = CriaDeParaXml(GeracaoDaVersaoXml(sEspecie, versao), *this, this);
    janela->ExecutaWS();
    return janela;
}

void TF_Dados_XML_Novo::LimpaChaveDeParaXml() {
    if (edt_ChaveAcesso) edt_ChaveAcesso->clear();
}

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
        chaveDocumento_ = chaveNFe(texto);
        janela = inicializaDePara(texto, QStringLiteral("NFE"));
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        falha(QStringLiteral("Erro ao importar XML"), e);
    }
    const QString duplicada = notaComChave(chaveDocumento_);
    if (!duplicada.isEmpty()) {
        ui::Dialogs::messageDlg(duplicada, ui::mtError, ui::mbOK);
        abort();
    }
    if (!destinatarioConfere()) {
        ui::Dialogs::messageBox(QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."),
                                QStringLiteral("Erro"), ui::MB_ICONERROR | ui::MB_OK);
        abort();
    }
    const QVariant fornecedor = fornecedorDoEmitente(janela->CNPJEmitente());
    if (fornecedor.isNull()) {
        ui::Dialogs::messageBox(QStringLiteral("Fornecedor não cadastrado"), QStringLiteral("Importação XML"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        abort();
    }
    janela->setCodigoFornecedor(fornecedor.toDouble());
    janela->Mostra();
}

void TF_Dados_XML_Novo::importaCTe(const QString& texto) {
    std::unique_ptr<JanelaDeParaXml> janela;
    chaveDocumento_ = cteEmPasta() ? edtChaveAcesso->text().trimmed() : QString();
    try {
        janela = inicializaDePara(texto, QStringLiteral("CTE"));
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        falha(QStringLiteral("Erro ao Recuperar XML do Cte! "), e);
    }
    janela->Mostra();
}

} // namespace zelta
