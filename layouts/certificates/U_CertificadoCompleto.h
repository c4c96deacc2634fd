#pragma once
// The full-style certificate and transit-guide layouts: items from a first
// row, lines per page chosen by the edible-products test, an observation band
// of up to eight lines of 120 at the foot of the item area, empty item rows
// struck out with x, and a footer with the page's own totals on every sheet.
// A member is a layout description per kind of goods (a sheet band and its
// foot as position tables) and the few switches below.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "platform/db/DataSet.h"
#include "platform/print/RDprint.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace zelta::layouts {

class TF_CertificadoInspecao;

// The source the feet read besides the sheet's sums (kFonteFolha: PESO and
// QUANTIDADE) and the row (kFonteLinha): the window's edits over the row
// the run stands on. Its columns: NOTAS, SERIE, GRAUS, PONTO_EMBARQUE,
// REMETENTE, MARCA, CONSIGNATARIO, ORIGEM, EMBARCADOR, PLACA, DESTINO,
// HORA_LACRE, VIAS, CIDADE, DIA, MES, ANO; on the host window also
// CONSIGNATARIO_DIGITADO and DESTINO_DIGITADO (the typed text alone),
// CONSIGNATARIO_RELATORIO and DESTINO_RELATORIO ("DIVERSOS" or the report's,
// when nothing is typed), and DIA_HOJE, MES_HOJE, ANO_HOJE (today).
inline const QString kFonteCertificado = QStringLiteral("certificado");
// The condition of a foot cell: the company prints its own certificate data.
inline const QString kDadosCertificado = QStringLiteral("dadosCertificado");

struct MembroCompleto {
    MembroCompleto() = default;
    // The descriptions point into the member's own tables.
    MembroCompleto(const MembroCompleto&) = delete;
    MembroCompleto& operator=(const MembroCompleto&) = delete;
    MembroCompleto(MembroCompleto&&) = default;
    MembroCompleto& operator=(MembroCompleto&&) = default;

    DescricaoLayout comestivel, naoComestivel;
    QString campoPlaca = QStringLiteral("PLACAS");
    // The issue date when none is typed: the rows' DATA_EMISSAO, else today
    // (the server's, or with dataDaEstacao the workstation's).
    bool dataDoRelatorio = false;
    bool dataDaEstacao = false;
    // Lots: one mark per item row (certificates) or the first row's once (guides).
    bool marcaPorItem = true;
    QString tagSelect, tagUpdate; // change markers inside the lot-marking block

    // Of the stand-alone note's print dialog: the fixed establishment name,
    // the program tag of the edible test, the text printed where no seal time
    // was typed, and the year in two digits.
    QString estabelecimento;
    QString tagComestivel;
    QString semHoraLacre;
    bool anoCurto = false;
    // The guides that print series "1" as "3".
    bool serieUmComoTres = false;

    // Of the host window's members: the consignee cut to that many
    // characters ("DIVERSOS" whole; 0: whole); Memo1 joined to the row's
    // observation untrimmed; a fixed sender unless the transfer split is
    // ticked; an empty origin as the row's SIF, never the typed one; the
    // page the member sets up once the edible test passed (or before it);
    // and the company codes whose inedible orders print a fixed shipper.
    int corteConsignatario = 0;
    bool memoSemAparar = false;
    QString remetenteFixo;
    bool origemSifDaLinha = false;
    std::optional<PaginaLayout> pagina;
    bool paginaAntesDoTeste = false;
    std::vector<std::pair<int, QString>> embarcadorPorEmpresa;

    // The tables the descriptions' spans read.
    std::vector<std::vector<Posicao>> tabelas;
};

// What the engine reads of the window that prints: the host's certificate
// window and the stand-alone note's print dialog each give one.
class FonteCompleta {
public:
    virtual ~FonteCompleta() = default;
    virtual db::DataSet& relatorio() = 0;
    virtual print::RDprint& impressora() = 0;
    // The edible test: true picks the edible set-up. May refuse the print
    // (with its message, then Abort) before anything is printed.
    virtual bool comestivel() = 0;
    // With the report on its first row, before the first line prints.
    virtual void inicia() = 0;
    // The observation of a row, whole and trimmed.
    virtual QString observacao(const QVariantHash& linha) = 0;
    // A foot cell (kFonteCertificado) over the row the run stands on.
    virtual QVariant campo(const QVariantHash& linha, const QString& coluna) = 0;
    virtual bool dadosCertificado() { return false; }
    virtual void antesItem(const PassoFolha&) {}
    // After each item line, with the row the report moved to.
    virtual void depoisItem(const PassoFolha&) {}
    // Once every page went to the job.
    virtual void conclui() {}
};

// The family's description: the sheet band from row F, P rows a sheet, the
// item columns (description, weight, quantity, kind of volume) and the foot
// cells of every sheet.
// The observation's pieces and the strike-out are `largura` characters wide.
DescricaoLayout DescricaoCompleta(MembroCompleto& membro, int F, int P, std::array<int, 4> colunasItem,
                                  std::vector<Posicao> rodape, int largura = 120);
// A foot cell of the family (source "certificado" unless given, 17 cpi); the
// parties' names and the destination print up to the sheet's edge.
Posicao CelulaRodape(int linha, int coluna, const char* campo, const QString& quando = {});

// The columns of the family's foot cells, rows A to H: A notes, series,
// sheet weight and quantity, degrees; B place of shipment, sender; C brand
// (establishment), consignee; D origin, shipper; E plate (transport),
// destination; F seal time and number; G copies; H place, day, month, year.
struct ColunasRodape {
    int notas, serie, peso, quantidade, graus;
    int pontoEmbarque, remetente, marca, consignatario, origem, embarcador, placa, destino;
    int hora, lacre, vias, cidade, dia, mes, ano;
};
// The foot cells at rows A to H and those columns.
std::vector<Posicao> RodapeCompleto(const int (&linhas)[8], const ColunasRodape& c);

// The Glacen plants' set-ups, shared by the host window's members and the
// stand-alone print dialog's.
DescricaoLayout DescricaoGlacenComestivel(MembroCompleto& m);
DescricaoLayout DescricaoGlacenNaoComestivel(MembroCompleto& m);
DescricaoLayout DescricaoGlacenSorrada(MembroCompleto& m, int colCidade);

// Lines of the observation band for a text of that length: one per 120
// characters, at most eight.
int LinhasObservacao(qsizetype comprimento);

// One print of a member on the source's report rows and printer.
void ImprimeCertificadoCompleto(FonteCompleta& fonte, const MembroCompleto& membro);
// One print of a member on the host window's report rows and printer RDprint1.
void ImprimeCertificadoCompleto(TF_CertificadoInspecao& f, const MembroCompleto& membro);

// The members.
const MembroCompleto& MembroCertificadoGlacen();
const MembroCompleto& MembroCertificadoGlacenSorrada();
const MembroCompleto& MembroCertificadoGlacenPelorra();
const MembroCompleto& MembroGuiaGlacen();
const MembroCompleto& MembroCertificadoGlacenMorendo();
const MembroCompleto& MembroCertificadoBravia();
const MembroCompleto& MembroCertificadoQuetzo();
const MembroCompleto& MembroGuiaGlacenSorrada();
const MembroCompleto& MembroGuiaGlacenPelorra();
const MembroCompleto& MembroGuiaBrelton();

void ImprimeCertificadoSanitarioGlacen(TF_CertificadoInspecao** forma);
void ImprimeCertificadoSanitarioGlacenSorrada(TF_CertificadoInspecao** forma);
void ImprimeCertificadoSanitarioGlacenPelorra(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoGlacen(TF_CertificadoInspecao** forma);
void ImprimeCertificadoSanitarioGlacenMorendo(TF_CertificadoInspecao** forma);
void ImprimeCertificadoSanitarioBravia(TF_CertificadoInspecao** forma);
void ImprimeCertificadoSanitarioQuetzo(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoGlacenSorrada(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoGlacenPelorra(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoBrelton(TF_CertificadoInspecao** forma);

} // namespace zelta::layouts
