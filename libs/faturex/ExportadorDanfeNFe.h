#pragma once
// Billing's DANFE export served by the company's NF-e component: the library
// registers this maker, so billing's consultation writes each note's DANFE
// through the component configured for the company.
#include "billing/ChamadaFaturamento.h"
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"

#include <memory>

namespace zelta {

class ExportadorDanfeNFe final : public ExportadorDanfe {
public:
    explicit ExportadorDanfeNFe(std::unique_ptr<TspdNFe> componente) : componente_(std::move(componente)) {}
    QString DiretorioTemplates() const override { return componente_->DiretorioTemplates; }
    void ExportarDanfe(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf, int copias,
                       const QString& modelo) override {
        componente_->ExportarDanfe(lote, xml, opcao, arquivoPdf, copias, modelo);
    }
    void ExportarDanfeCancelada(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf,
                                int copias, const QString& modelo) override {
        componente_->ExportarDanfeCancelada(lote, xml, opcao, arquivoPdf, copias, modelo);
    }

private:
    std::unique_ptr<TspdNFe> componente_;
};

// The company's configured NF-e component as billing's DANFE exporter.
inline std::unique_ptr<ExportadorDanfe> CriaExportadorDanfeNFe(int empresa) {
    return std::make_unique<ExportadorDanfeNFe>(CriarComponenteNFe(empresa));
}

} // namespace zelta
