// The product-mapping windows of the XML import, one per generation of
// layouts, as the XML-data window finds them.
#include "incoming/xmlimport/U_FabricaDeParaXml.h"

#include "frame/U_DataModule_Library.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <array>
#include <utility>

namespace zelta {

namespace {

// The NF-e 4.00 / CT-e 3.00 window driven for an origin.
class DeParaXmlV3 final : public JanelaDeParaXml {
public:
    DeParaXmlV3(OrigemDeParaXml& origem, QWidget* dono)
        : origem_(origem), janela_(std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(dono)) {}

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
        // A CT-e chosen as a file names its key only inside.
        if (janela_->nChaveAcesso.isEmpty()) janela_->nChaveAcesso = janela_->ChaveAcessoNFe;
        origem_.setCNPJDestinatario(janela_->CNPJDestinatario);
    }
    QString CNPJEmitente() const override { return janela_->CNPJEmitente; }
    void setCodigoFornecedor(double codigo) override { janela_->codigo_fornecedor = codigo; }
    void Mostra() override { janela_->showModal(); }
    QWidget* Janela() override { return janela_.get(); }

private:
    OrigemDeParaXml& origem_;
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> janela_;
};

// One entry per generation, in the order of the enumeration.
std::array<FabricaDeParaXml, 3>& fabricas() {
    static std::array<FabricaDeParaXml, 3> tabela{
        [](OrigemDeParaXml& o, QWidget* dono) -> std::unique_ptr<JanelaDeParaXml> {
            return std::make_unique<DeParaXmlV3>(o, dono);
        },
        FabricaDeParaXml(),
        FabricaDeParaXml(),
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
