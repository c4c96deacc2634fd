// The dialog's full-style certificates as data: the Glacen plants' print maps
// (shared with the host window's members), Morendo's and Bravia's own.
#include "layouts/certframe/U_Impressao_Certificado_Avulso_Glacen.h"

namespace zelta::layouts {

namespace {

MembroCompleto membro(const char* tag = nullptr) {
    return MembroAvulso(QStringLiteral("GLACEN"), false, tag ? QString::fromLatin1(tag) : QString());
}

constexpr int kLinhasMorendo[8] = {38, 40, 42, 44, 46, 48, 50, 53};
constexpr ColunasRodape kColMorendo{30,  60, 77,  100, 130, 37, 115, 37,  115, 40,
                                    115, 34, 115, 49,  115, 90, 62,  101, 117, 150};
constexpr int kLinhasBravia[8] = {35, 37, 39, 41, 43, 45, 47, 49};
constexpr ColunasRodape kColBravia{30,  60, 80,  103, 122, 37, 106, 37, 106, 49,
                                   106, 36, 106, 49,  106, 99, 53,  92, 108, 142};

} // namespace

const MembroCompleto& MembroCertificadoAvulsoGlacen() {
    static const MembroCompleto m = [] {
        MembroCompleto m = membro();
        m.comestivel = DescricaoAvulsa(m, DescricaoGlacenComestivel(m));
        m.naoComestivel = DescricaoAvulsa(m, DescricaoGlacenNaoComestivel(m));
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoAvulsoGlacenSorrada() {
    static const MembroCompleto m = [] {
        MembroCompleto m = membro();
        m.comestivel = DescricaoAvulsa(m, DescricaoGlacenSorrada(m, 62));
        m.naoComestivel = m.comestivel;
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoAvulsoGlacenMorendo() {
    static const MembroCompleto m = [] {
        MembroCompleto m = membro();
        m.comestivel = DescricaoAvulsa(
            m, DescricaoCompleta(m, 20, 16, {8, 77, 100, 130}, RodapeCompleto(kLinhasMorendo, kColMorendo)));
        m.naoComestivel = m.comestivel;
        m.semHoraLacre = QStringLiteral("XXXXXX");
        m.anoCurto = true;
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoAvulsoGlacenPelorra() {
    static const MembroCompleto m = [] {
        MembroCompleto m = membro("/*PRG#8276*/");
        m.comestivel = DescricaoAvulsa(m, DescricaoGlacenComestivel(m));
        m.naoComestivel = m.comestivel;
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoAvulsoBravia() {
    static const MembroCompleto m = [] {
        MembroCompleto m = membro("/*PRG#8156*/");
        m.comestivel = DescricaoAvulsa(
            m, DescricaoCompleta(m, 18, 16, {8, 80, 103, 122}, RodapeCompleto(kLinhasBravia, kColBravia)));
        m.naoComestivel = DescricaoAvulsa(m, DescricaoGlacenNaoComestivel(m));
        m.naoComestivel.banda->folha->primeiraLinha = 18;
        return m;
    }();
    return m;
}

void ImprimeCertificadoAvulsoGlacen(DialogoAvulso* forma) {
    ImprimeCertificadoAvulsoCompleto(forma, MembroCertificadoAvulsoGlacen());
}
void ImprimeCertificadoAvulsoGlacenSorrada(DialogoAvulso* forma) {
    ImprimeCertificadoAvulsoCompleto(forma, MembroCertificadoAvulsoGlacenSorrada());
}
void ImprimeCertificadoAvulsoGlacenMorendo(DialogoAvulso* forma) {
    ImprimeCertificadoAvulsoCompleto(forma, MembroCertificadoAvulsoGlacenMorendo());
}
void ImprimeCertificadoAvulsoGlacenPelorra(DialogoAvulso* forma) {
    ImprimeCertificadoAvulsoCompleto(forma, MembroCertificadoAvulsoGlacenPelorra());
}
void ImprimeCertificadoAvulsoBravia(DialogoAvulso* forma) {
    ImprimeCertificadoAvulsoCompleto(forma, MembroCertificadoAvulsoBravia());
}

} // namespace zelta::layouts
