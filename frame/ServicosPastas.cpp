#include "frame/ServicosPastas.h"

#include "frame/ConsultaClienteSefazRomaneio.h"
#include "frame/U_CheckoutPedido.h"
#include "frame/U_ConsultaCadastroSefaz.h"
#include "frame/U_EditorObservacao.h"
#include "frame/U_TransferenciaExpedicao.h"
#include "platform/core/LibraryExports.h"
#include "platform/ui/Application.h"

namespace zelta {

namespace {

struct Pastas {
    std::span<const char* const> carregadas;
    std::span<const ServicosPasta* const> partes;
};

// Function-local: the build's table registers itself while the library's
// globals are being built.
Pastas& tabela() {
    static Pastas p;
    return p;
}

bool chamadorInstalado(core::ExportSignature assinatura) {
    return static_cast<bool>(core::libraryExportCaller(NomeBibliotecaCarregada(), assinatura));
}

const GanchoPasta kGanchosFrame[] = {
    {"transferência da expedição entre pedidos", "zelta_shipping",
     [] { return static_cast<bool>(TransferenciaExpedicao().transferir); }},
    {"editor de observações do gerenciador", "zelta_invoices",
     [] { return static_cast<bool>(EditorObservacaoEdoc()); }},
    {"consulta de cadastro de contribuintes", "zelta_invoices", &ConsultaCadastroSefazInstalada},
    {"checkout de cartão dos pedidos", "zelta_integration", &CheckoutPedidoInstalado},
    {"consulta de cadastro dos clientes do romaneio", "zelta_shipping", &ConsultaClienteSefazRomaneioInstalada},
    {"leiautes das notas faturadas chamados pelo nome", "zelta_billing",
     [] { return chamadorInstalado(core::ExportSignature::BilledInvoicesForm); }},
    {"duplicatas das notas faturadas chamadas pelo nome", "zelta_billing",
     [] { return chamadorInstalado(core::ExportSignature::BilledInvoicesTradeBill); }},
    {"boletos pré-impressos chamados pelo nome", "zelta_receivables",
     [] { return chamadorInstalado(core::ExportSignature::SlipQuery); }},
    {"certificados da nota avulsa chamados pelo nome", "zelta_invoices",
     [] { return chamadorInstalado(core::ExportSignature::StandaloneNoteDialog); }},
    {"notas avulsas chamadas pelo nome", "zelta_invoices",
     [] { return chamadorInstalado(core::ExportSignature::Printer); }},
    {"certificados da janela de certificados chamados pelo nome", "zelta_certificates",
     [] { return chamadorInstalado(core::ExportSignature::CertificateForm); }},
    {"certificados avulsos chamados pelo nome", "zelta_certificates",
     [] { return chamadorInstalado(core::ExportSignature::StandaloneCertificateForm); }},
};

const ServicosPasta kFrame{"zelta_frame", {}, kGanchosFrame};

// The frame's hooks first, then each carried part's.
template <class F>
void paraCadaGancho(F&& f) {
    for (const GanchoPasta& g : kFrame.ganchos) f(g);
    for (const ServicosPasta* parte : tabela().partes)
        for (const GanchoPasta& g : parte->ganchos) f(g);
}

bool atendidoAqui(const GanchoPasta& g) {
    const QString quem = QString::fromLatin1(g.atendidoPor);
    return quem == NomeBibliotecaCarregada() || PastasCarregadas().contains(quem);
}

} // namespace

void CarregaPastasBiblioteca(std::span<const char* const> carregadas,
                             std::span<const ServicosPasta* const> partes) noexcept {
    tabela() = {carregadas, partes};
}

QStringList PastasCarregadas() {
    QStringList nomes;
    for (const char* p : tabela().carregadas) nomes << QString::fromLatin1(p);
    return nomes;
}

QStringList NomesGanchos() {
    QStringList nomes;
    paraCadaGancho([&](const GanchoPasta& g) {
        nomes << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(g.nome), QString::fromLatin1(g.atendidoPor));
    });
    return nomes;
}

QStringList GanchosSemServico() {
    QStringList nomes;
    paraCadaGancho([&](const GanchoPasta& g) {
        if (atendidoAqui(g) && !g.instalado())
            nomes << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(g.nome), QString::fromLatin1(g.atendidoPor));
    });
    return nomes;
}

const ServicosPasta& ServicosDoFrame() { return kFrame; }

void InstalaServicosPastas() {
    for (const ServicosPasta* parte : tabela().partes)
        for (const RegistroBiblioteca& r : parte->instala) r.registra();
}

QStringList NomesServicosPastas() {
    QStringList nomes;
    for (const ServicosPasta* parte : tabela().partes)
        for (const RegistroBiblioteca& r : parte->instala) nomes << QString::fromUtf8(r.nome);
    return nomes;
}

} // namespace zelta
