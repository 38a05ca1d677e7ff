"""pictures.py: a checkpoint's picture compared with the reference's, with
PIL: the pixels whose largest channel difference exceeds the tolerance, and
a picture that marks them (the submission's picture faded, differing pixels
in magenta)."""
from dataclasses import dataclass

from PIL import Image, ImageChops

MARK = (255, 0, 255)


@dataclass
class Comparison:
    differing: int        # pixels beyond the tolerance
    total: int
    box: tuple | None     # (left, top, right, bottom) around them
    size_matches: bool

    @property
    def fraction(self):
        return self.differing / self.total if self.total else 0.0

    def matches(self, max_fraction):
        return self.size_matches and (self.differing == 0 or self.fraction <= max_fraction)


def _rgb(path):
    with Image.open(path) as image:
        return image.convert("RGB")


def compare(reference_path, submission_path, tolerance, marked_path=None):
    """Compares two pictures; writes the marked picture to marked_path."""
    reference, submission = _rgb(reference_path), _rgb(submission_path)
    if reference.size != submission.size:
        if marked_path:
            submission.save(marked_path)
        total = reference.size[0] * reference.size[1]
        return Comparison(total, total, (0, 0) + reference.size, False)
    r, g, b = ImageChops.difference(reference, submission).split()
    largest = ImageChops.lighter(ImageChops.lighter(r, g), b)
    mask = largest.point(lambda v: 255 if v > tolerance else 0)
    differing = mask.histogram()[255]
    if marked_path:
        faded = Image.blend(submission, Image.new("RGB", submission.size, (255, 255, 255)), 0.75)
        faded.paste(Image.new("RGB", submission.size, MARK), mask=mask)
        faded.save(marked_path, optimize=False, compress_level=1)
    return Comparison(differing, submission.size[0] * submission.size[1], mask.getbbox(), True)
