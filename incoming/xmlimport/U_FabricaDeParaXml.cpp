// The product-mapping windows of the XML import, one per generation of
// layouts, as the XML-data window finds them.
#include "incoming/xmlimport/U_FabricaDeParaXml.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <array>
#include <utility>

namespace zelta {

namespace {

// A window of the shared engine (the NF-e 4.00 / CT-e 3.00 window or an
// earlier generation's) driven for an origin; its showing loads the document.
template <class TJanela>
class DeParaXmlMotor final : public JanelaDeParaXml {
public:
    DeParaXmlMotor(OrigemDeParaXml& origem, QWidget* dono) : origem_(origem), janela_(std::make_unique<TJanela>(dono)) {}

    void ExecutaWS() override {
        const QString especie = origem_.EspecieDeParaXml();
        janela_->CodigoEmpresa = origem_.EmpresaDeParaXml().toDouble();
        janela_->UfEmpresa =
            db::Query::scalar(QStringLiteral("SELECT UF FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                              {{QStringLiteral("EMPRESA"), janela_->CodigoEmpresa}}, QString())
                .toString();
        janela_->nEspecie = especie;
        janela_->nChaveAcesso = origem_.ChaveDeParaXml();
        janela_->XMLDocument1 = origem_.TextoDeParaXml();
        janela_->ExecutaWS(especie);
        // A CT-e chosen as a file names its key only inside: the Id of the
        // parsed document ("CTe" and the 44 digits). The window's own key
        // field is filled only when it shows, so it cannot serve here.
        if (janela_->nChaveAcesso.isEmpty())
            janela_->nChaveAcesso = SomenteNumeros(janela_->raizDocumento().attribute(QStringLiteral("Id")));
        origem_.setCNPJDestinatario(janela_->CNPJDestinatario);
    }
    QString CNPJEmitente() const override { return janela_->CNPJEmitente; }
    void setCodigoFornecedor(double codigo) override { janela_->codigo_fornecedor = codigo; }
    void Mostra() override { janela_->showModal(); }
    QWidget* Janela() override { return janela_.get(); }

private:
    OrigemDeParaXml& origem_;
    std::unique_ptr<TJanela> janela_;
};

template <class TJanela>
FabricaDeParaXml fabricaMotor() {
    return [](OrigemDeParaXml& o, QWidget* dono) -> std::unique_ptr<JanelaDeParaXml> {
        return std::make_unique<DeParaXmlMotor<TJanela>>(o, dono);
    };
}

// One entry per generation, in the order of the enumeration.
std::array<FabricaDeParaXml, 3>& fabricas() {
    static std::array<FabricaDeParaXml, 3> tabela{
        fabricaMotor<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(),
        fabricaMotor<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(),
        &CriaNotaEntradaDeParaProdutos,
    };
    return tabela;
}

} // namespace

GeracaoDeParaXml GeracaoDaVersaoXml(const QString& especie, const QString& versao) {
    const bool cte = especie == QLatin1String("CTE");
    if (versao == QLatin1String("4.00") || (cte && versao == QLatin1String("3.00")))
        return GeracaoDeParaXml::NFe400CTe300;
    if ((!cte && versao == QLatin1String("2.00")) || (cte && versao == QLatin1String("1.04")))
        return GeracaoDeParaXml::NFe200CTe104;
    return GeracaoDeParaXml::NFe310CTe200;
}

QString NomeGeracaoDeParaXml(GeracaoDeParaXml geracao) {
    switch (geracao) {
    case GeracaoDeParaXml::NFe400CTe300: return QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00");
    case GeracaoDeParaXml::NFe310CTe200: return QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10");
    case GeracaoDeParaXml::NFe200CTe104: break;
    }
    return QStringLiteral("Importação de XML");
}

FabricaDeParaXml RegistraDeParaXml(GeracaoDeParaXml geracao, FabricaDeParaXml fabrica) {
    return std::exchange(fabricas().at(static_cast<std::size_t>(geracao)), std::move(fabrica));
}

bool DeParaXmlDisponivel(GeracaoDeParaXml geracao) {
    return static_cast<bool>(fabricas().at(static_cast<std::size_t>(geracao)));
}

std::unique_ptr<JanelaDeParaXml> CriaDeParaXml(GeracaoDeParaXml geracao, OrigemDeParaXml& origem, QWidget* dono) {
    const FabricaDeParaXml& f = fabricas().at(static_cast<std::size_t>(geracao));
    if (!f) {
        ui::Dialogs::messageDlg(
            QStringLiteral("A importação deste layout (") +
                (geracao == GeracaoDeParaXml::NFe200CTe104 ? QStringLiteral("NF-e 2.00 / CT-e 1.04")
                                                           : QStringLiteral("NF-e 3.10 / CT-e 2.00")) +
                QStringLiteral(") ainda não está disponível nesta versão do sistema."),
            ui::mtWarning, ui::mbOK);
        abort();
    }
    return f(origem, dono);
}

} // namespace zelta
